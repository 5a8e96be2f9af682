#pragma once
// The input state of one frame: touches, mouse and keys.
//
// Raw events are queued from any thread (the platform's event thread, or a test) and take effect
// only when the frame loop calls BeginFrame, so a frame reads a fixed state. Every edge is seen
// for exactly one frame: a touch that goes down and up between two frames shows Began in one
// frame and Ended in the next, and likewise for a button or key pressed and released at once.

#include <glm/vec2.hpp>
#include <memory>
#include <span>

#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace Engine {

class Input {
 public:
  static constexpr int kMouseButtonCount = 3;  // left, right, middle

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Raw events, safe from any thread. Events that make no sense for the current state (a move
  // of a finger that is not down, the release of a key that is up) are ignored.
  void QueueTouchDown(int fingerId, glm::vec2 position);
  void QueueTouchMove(int fingerId, glm::vec2 position);
  void QueueTouchUp(int fingerId, glm::vec2 position);
  void QueueTouchCancel(int fingerId);
  void QueueMouseMove(glm::vec2 position);
  void QueueMouseDown(int button);
  void QueueMouseUp(int button);
  void QueueKeyDown(KeyCode key);
  void QueueKeyUp(KeyCode key);

  // Main thread, once per frame: advances the phases of the previous frame and commits the
  // events queued since.
  void BeginFrame();

  // Touches of this frame, oldest first; ended and cancelled touches are listed for the frame
  // in which they end.
  std::span<const Touch> Touches() const;
  int TouchCount() const;
  // False when index is outside the list.
  bool GetTouch(int index, Touch& touch) const;

  bool TouchSupported() const;
  void SetTouchSupported(bool supported);
  // When on, the first finger down also drives mouse button 0 and the mouse position.
  bool SimulateMouseWithTouches() const;
  void SetSimulateMouseWithTouches(bool simulate);

  glm::vec2 MousePosition() const;
  bool GetMouseButton(int button) const;      // held
  bool GetMouseButtonDown(int button) const;  // went down this frame
  bool GetMouseButtonUp(int button) const;    // went up this frame

  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;

 private:
  class State;
  std::unique_ptr<State> mState;
};

}  // namespace Engine
