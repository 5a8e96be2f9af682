/*
 * Follows one touch through the states None, Touched and Dragging and fires an event at each step
 * forward. Update picks the check for the current state, which reads touch 0, or the left mouse
 * button, through GetTouch. Positions and state live in one file-wide record, written before an
 * event is fired so that subscribers read current values. ClearTouch returns the record to None,
 * and after a drag it runs only once DragEnd has been delivered.
 */
#include "framework/input/screen_input_handler.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/loop/runtime.h"
#include "engine/ui/event_system.h"
#include "framework/input/drag_began.h"
#include "framework/input/drag_end.h"
#include "framework/input/dragging.h"
#include "framework/input/touch_began.h"
#include "framework/services/event_center.h"

ENGINE_REGISTER(Framework::ScreenInputHandler, "Framework.ScreenInputHandler", Framework,
                .AsStatic())

namespace Framework {

namespace {

using Engine::Touch;
using Engine::TouchPhase;

struct State {
  ETouchState mTouchState = ETouchState::None;
  float mDragThreshold = ScreenInputHandler::kDefaultDragThreshold;
  glm::vec2 mTouchBeganPos{0.0f};
  // Where the threshold was passed, not where the touch came down, so the total movement of a drag
  // counts from here.
  glm::vec2 mDragBeganPos{0.0f};
  glm::vec2 mDragingPos{0.0f};
  bool HasOpenUIInput = false;
};

State sState;

Engine::Input* CurrentInput() {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  return runtime ? &runtime->GetInput() : nullptr;
}

// Without an event system no touch counts as over the UI.
bool OverUI(const Touch& touch) {
  const Engine::EventSystem* eventSystem = Engine::EventSystem::Current();
  return eventSystem && eventSystem->IsPointerOverGameObject(touch.fingerId);
}

bool MouseAsTouch(const Engine::Input& input, int button, Touch& touch) {
  // The press is tested before the held state: CheckTouchBegan accepts only Began, so a press
  // reported as Moved would never start a touch.
  if (input.GetMouseButtonDown(button)) {
    touch.phase = TouchPhase::Began;
  } else if (input.GetMouseButtonUp(button)) {
    touch.phase = TouchPhase::Ended;
  } else if (input.GetMouseButton(button)) {
    // Reported even when the mouse rests, which keeps a held button from ending the touch or the
    // drag.
    touch.phase = TouchPhase::Moved;
  } else {
    return false;
  }
  touch.fingerId = Engine::EventSystem::kMousePointerId;
  touch.position = input.MousePosition();
  touch.deltaPosition = glm::vec2(0.0f);
  return true;
}

glm::vec2 UnitVector(glm::vec2 offset) {
  const float length = glm::length(offset);
  // A threshold of 0 lets a drag begin with no offset at all; dividing by that length would give
  // NaN.
  return length > 0 ? offset / length : glm::vec2(0.0f);
}

// Fires DragEnd and clears the touch even when a subscriber throws, so that a failing listener
// cannot leave a drag that never ends.
void EndDrag(glm::vec2 position) {
  // Clearing waits until Fire is done, because DragEnd::StartPosition reads the drag's start from
  // this state during delivery.
  struct ClearOnExit {
    ~ClearOnExit() { ScreenInputHandler::ClearTouch(); }
  } clear;
  EventCenter::Fire(ScreenInputHandler::Event::DragEnd::Create(position));
}

}  // namespace

void ScreenInputHandler::Init() {
  if (Engine::Input* input = CurrentInput()) input->SetSimulateMouseWithTouches(true);
}

void ScreenInputHandler::Destroy() {
  ClearTouch();
}

void ScreenInputHandler::Update() {
  // One step per call: a touch that begins in this frame is first tested for a drag in the next.
  switch (sState.mTouchState) {
    case ETouchState::None: CheckTouchBegan(); break;
    case ETouchState::Touched: CheckDragBegan(); break;
    case ETouchState::Dragging: UpdateDragging(); break;
  }
}

bool ScreenInputHandler::SetDragThreshold(float f) {
  // NaN needs the isfinite test, as NaN < 0 is false. As a threshold it would make every distance
  // test fail and start a drag at the first move.
  if (!std::isfinite(f) || f < 0) {
    Engine::Console::LogWarning("ScreenInputHandler.SetDragThreshold(" + std::to_string(f) +
                                "): not a finite number of 0 or more; kept " +
                                std::to_string(sState.mDragThreshold));
    return false;
  }
  sState.mDragThreshold = f;
  return true;
}

float ScreenInputHandler::DragThreshold() {
  return sState.mDragThreshold;
}

void ScreenInputHandler::SetOpenUIInput(bool isOpen) {
  sState.HasOpenUIInput = isOpen;
}

bool ScreenInputHandler::HasOpenUIInput() {
  return sState.HasOpenUIInput;
}

void ScreenInputHandler::ClearTouch() {
  sState.mTouchBeganPos = sState.mDragBeganPos = sState.mDragingPos = glm::vec2(0.0f);
  sState.mTouchState = ETouchState::None;
}

bool ScreenInputHandler::GetTouch(int index, Touch& touch) {
  const Engine::Input* input = CurrentInput();
  if (!input) return false;
  if (input->TouchSupported()) return input->GetTouch(index, touch);
  return MouseAsTouch(*input, index, touch);
}

bool ScreenInputHandler::CheckTouchBegan() {
  Touch touch;
  if (!GetTouch(0, touch) || touch.phase != TouchPhase::Began || OverUI(touch)) return false;
  sState.mTouchBeganPos = touch.position;
  // Set before the event, so a subscriber that calls ClearTouch has the last word.
  sState.mTouchState = ETouchState::Touched;
  EventCenter::Fire(Event::TouchBegan::Create(touch.position));
  return true;
}

bool ScreenInputHandler::CheckDragBegan() {
  Touch touch;
  if (!GetTouch(0, touch) || touch.phase != TouchPhase::Moved) {
    // A tap that lifts before reaching the threshold ends here, without an event.
    ClearTouch();
    return false;
  }
  // Measured straight from the starting point, and reaching the threshold is enough. With 10, a
  // touch from (100, 100) to (106, 108) has moved exactly 10 and drags, with direction (0.6, 0.8).
  if (glm::distance(touch.position, sState.mTouchBeganPos) < sState.mDragThreshold) return false;
  sState.mDragBeganPos = sState.mDragingPos = touch.position;
  sState.mTouchState = ETouchState::Dragging;
  EventCenter::Fire(Event::DragBegan::Create(
      sState.mDragBeganPos, UnitVector(sState.mDragBeganPos - sState.mTouchBeganPos)));
  return true;
}

void ScreenInputHandler::UpdateDragging() {
  Touch touch;
  // With no touch left to ask, the drag ends at the last position seen.
  if (!GetTouch(0, touch)) return EndDrag(sState.mDragingPos);
  if (touch.phase != TouchPhase::Moved) return EndDrag(touch.position);
  sState.mDragingPos = touch.position;
  // The total comes from positions, so it is right for the mouse too, whose per-frame delta is
  // always zero.
  EventCenter::Fire(Event::Dragging::Create(sState.mDragingPos, touch.deltaPosition,
                                            sState.mDragingPos - sState.mDragBeganPos));
}

ETouchState ScreenInputHandler::TouchState() {
  return sState.mTouchState;
}

glm::vec2 ScreenInputHandler::TouchBeganPos() {
  return sState.mTouchBeganPos;
}

// Zero outside a drag, since ClearTouch resets it.
glm::vec2 ScreenInputHandler::DragBeganPos() {
  return sState.mDragBeganPos;
}

glm::vec2 ScreenInputHandler::DragingPos() {
  return sState.mDragingPos;
}

}  // namespace Framework
