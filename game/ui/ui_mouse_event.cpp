/*
 * Stores where the pointer went down and decides on release, from the straight distance between
 * the two points, which event to raise. The path between isn't tracked, so a pointer that wanders
 * off and returns counts as a click.
 */
#include "game/ui/ui_mouse_event.h"

#include <glm/geometric.hpp>

#include "engine/ui/event_system.h"

ENGINE_REGISTER(Game::UIMouseEvent, "Game.UIMouseEvent", Game,
                .Base<Engine::Component>()
                    .Implements<Engine::IPointerDownHandler>()
                    .Implements<Engine::IPointerUpHandler>())

namespace Game {

namespace {

float DragThreshold() {
  const Engine::EventSystem* events = Engine::EventSystem::Current();
  return events ? events->GetPixelDragThreshold() : Engine::EventSystem::kDefaultDragThreshold;
}

}  // namespace

void UIMouseEvent::OnPointerDown(const Engine::PointerEventData& eventData) {
  PointerDownPosition = eventData.position;
}

void UIMouseEvent::OnPointerUp(const Engine::PointerEventData& eventData) {
  PointerUpPosition = eventData.position;
  if (glm::distance(PointerDownPosition, PointerUpPosition) >= DragThreshold()) {
    // Down at (100, 100) and up at (106, 108) are exactly 10 apart, so a threshold of 10 raises a
    // drag with (-6, -8).
    OnMouseDrag.Invoke(PointerDownPosition - PointerUpPosition);
  } else {
    OnMouseClick.Invoke(PointerUpPosition);
  }
}

}  // namespace Game
