#pragma once
// Tells a tap from a drag on a UI object: on pointer up, a pointer that moved the event
// system's drag threshold (10 pixels by default) or more since it went down raises
// OnMouseDrag with the down position minus the up position; otherwise OnMouseClick with the up
// position. Positions are in screen pixels.

#include <glm/vec2.hpp>

#include "engine/core/multicast_delegate.h"
#include "engine/scene/component_of.h"
#include "engine/ui/pointer_handlers.h"

namespace Game {

class UIMouseEvent : public Engine::ComponentOf<UIMouseEvent>,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler {
  ENGINE_OBJECT(UIMouseEvent)

 public:
  glm::vec2 PointerDownPosition{0.0f};
  glm::vec2 PointerUpPosition{0.0f};
  Engine::MulticastDelegate<void(glm::vec2)> OnMouseClick;
  Engine::MulticastDelegate<void(glm::vec2)> OnMouseDrag;

  UIMouseEvent() = default;
  // The copy has no listeners.
  UIMouseEvent(const UIMouseEvent& other)
      : Engine::ComponentOf<UIMouseEvent>(other),
        Engine::IPointerDownHandler(other),
        Engine::IPointerUpHandler(other) {}

  void OnPointerDown(const Engine::PointerEventData& eventData) override;
  void OnPointerUp(const Engine::PointerEventData& eventData) override;
};

}  // namespace Game
