#pragma once
// Turns the first touch on the screen (or the left mouse button where the device has no touch
// screen) into four events on the EventCenter: a touch began, a drag began, dragging, a drag
// ended. A touch that begins over the UI is ignored until it lifts; a drag that later passes
// over the UI goes on. A touch that ends without becoming a drag fires nothing at its end.
//
//   ScreenInputHandler::Init();    // at start-up
//   ScreenInputHandler::Update();  // once per frame, after input is read
//   EventCenter::Subscribe<ScreenInputHandler::Event::DragBegan>(callback);
//
// Main thread only. Without a running frame loop there is no touch and Update does nothing.

#include <glm/vec2.hpp>

#include "engine/core/type_builder.h"
#include "engine/input/touch.h"
#include "framework/input/e_touch_state.h"

namespace Framework {

class ScreenInputHandler {
  ENGINE_TYPE(ScreenInputHandler)

 public:
  class Event {
   public:
    Event() = delete;

    class TouchBegan;
    class DragBegan;
    class Dragging;
    class DragEnd;
  };

  static constexpr float kDefaultDragThreshold = 10.0f;

  ScreenInputHandler() = delete;

  // Turns on the platform's simulation of the mouse pointer by touches.
  static void Init();
  // ClearTouch; the threshold and the UI flag stay.
  static void Destroy();
  // One step of the state machine.
  static void Update();

  // Pixels a touch must move from where it began before it drags. Refuses (false, logged) a
  // value that is not a finite number of 0 or more.
  static bool SetDragThreshold(float f);
  static float DragThreshold();
  // Kept for the script; no input decision reads it.
  static void SetOpenUIInput(bool isOpen);
  static bool HasOpenUIInput();

  // Back to None, positions zero.
  static void ClearTouch();

  // The touch at `index` on a touch screen; elsewhere mouse button `index` as a touch (began
  // in the frame it goes down, ended in the frame it goes up, moved while held, never any
  // movement). False when there is no such touch or the button is not involved.
  static bool GetTouch(int index, Engine::Touch& touch);

  // The three state steps that Update picks from: true when the touch began, when the drag
  // began.
  static bool CheckTouchBegan();
  static bool CheckDragBegan();
  static void UpdateDragging();

  static ETouchState TouchState();
  static glm::vec2 TouchBeganPos();
  static glm::vec2 DragBeganPos();
  // The latest position seen while dragging; where the drag began until it first moves.
  static glm::vec2 DragingPos();
};

}  // namespace Framework
