#pragma once
// Routes the pointer to the UI. Each frame it reads Engine::Input (the touches, or the left mouse
// button when no finger is down) and sends pointer events to the components under each pointer
// (pointer_handlers.h): a tap within the drag threshold is a click on the topmost graphic's click
// handler; a pointer that moves further drags instead.
//
// It also answers whether a screen point is over the UI: over a raycast target of an active,
// enabled graphic under a live canvas. Hits are ordered topmost first: root canvases by sorting
// order, then later in the hierarchy over earlier, children over their parents. The topmost hit
// takes the pointer, so a non-interactable button blocks what lies below it.
//
// The live event system enabled last is the current one.

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/scene/component_of.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raycast_result.h"

namespace Engine {

class Input;
class SceneObject;
template <class T>
class RecordFields;

class EventSystem final : public ComponentOf<EventSystem> {
  ENGINE_OBJECT(EventSystem)

 public:
  static constexpr int kMousePointerId = -1;
  static constexpr float kDefaultDragThreshold = 10.0f;

  EventSystem() = default;
  // Copies the settings; the copy tracks no pointers.
  EventSystem(const EventSystem& other);

  // The current event system, or null when none is live.
  static EventSystem* Current();

  // Pixels a pointer must move from where it went down before it drags; below that it taps.
  float GetPixelDragThreshold() const { return mDragThreshold; }
  // Refuses (false, logged) a value that is not a finite number of 0 or more.
  bool SetPixelDragThreshold(float pixels);

  // Whether the current pointer is over the UI: the first touch of this frame, or the mouse when
  // no finger is down. False without a running frame loop.
  bool IsPointerOverGameObject() const;
  // The same for one pointer: a finger by its id, or the mouse by kMousePointerId. False when
  // that finger is not on the screen.
  bool IsPointerOverGameObject(int pointerId) const;
  bool IsScreenPointOverGameObject(glm::vec2 screenPoint) const;
  // Every raycast target under the point, topmost first; `results` is cleared first.
  void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;

  void Update() override;

  static void Fields(RecordFields<EventSystem>& fields);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class PointerPhase { Pressed, Held, Released, Canceled };
  struct PointerState {
    PointerEventData data;
    std::weak_ptr<SceneObject> press;  // received the down, or would receive the click
    std::weak_ptr<SceneObject> click;
    std::weak_ptr<SceneObject> drag;
    bool eligibleForClick = true;
  };

  static const Input* CurrentInput();
  void Process(int pointerId, glm::vec2 position, PointerPhase phase);
  PointerState Press(int pointerId, glm::vec2 position);
  void Move(PointerState& state, glm::vec2 position);
  void Release(PointerState& state, bool canceled);
  std::shared_ptr<SceneObject> TopmostObject(glm::vec2 screenPoint);

  float mDragThreshold = kDefaultDragThreshold;
  // Pointers being tracked; last frame's move to mPrevious while this frame's are read, so that
  // a pointer that vanished without a release is canceled.
  std::vector<PointerState> mPointers;
  std::vector<PointerState> mPrevious;
  std::vector<RaycastResult> mHits;
};

}  // namespace Engine
