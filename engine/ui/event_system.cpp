/*
 * Turns each frame's touches or mouse state into down, up, click and drag calls on scene objects.
 * Update feeds each pointer to Process, which starts it with Press, advances it with Move and ends
 * it with Release. Press picks the target objects through a raycast and the later steps reuse
 * them, so a drag keeps its target wherever the pointer goes. Targets are held weakly, and one
 * that has been destroyed simply gets no more events. State passes between frames in mPointers and
 * mPrevious.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <span>
#include <string>

#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/loop/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

ENGINE_REGISTER(Engine::EventSystem, "Engine.EventSystem", Engine, .Base<Engine::Component>())
ENGINE_FIELDS(Engine::EventSystem)

namespace Engine {

namespace {

// Kept in the order of enabling, so the last entry is the current system and disabling it brings
// back the one before.
std::vector<EventSystem*>& LiveEventSystems() {
  static std::vector<EventSystem*> sEventSystems;
  return sEventSystems;
}

std::shared_ptr<SceneObject> Shared(SceneObject& object) {
  return std::static_pointer_cast<SceneObject>(object.shared_from_this());
}

SceneObject* ParentObject(const SceneObject& object) {
  const Transform* parent = object.GetTransform().Parent();
  return parent ? parent->GetSceneObject() : nullptr;
}

// The handler interfaces are separate bases from Component, so the dynamic_cast goes across the
// object to find them. Components that are not live do not count, and the search then goes on to
// the parent.
template <class Handler>
bool Handles(const SceneObject& object) {
  return std::any_of(object.Components().begin(), object.Components().end(),
                     [](const std::shared_ptr<Component>& component) {
                       return component->IsActiveAndEnabled() &&
                              dynamic_cast<Handler*>(component.get()) != nullptr;
                     });
}

// The first object from `object` up to its root with a live component that handles the event.
template <class Handler>
std::shared_ptr<SceneObject> FindHandler(SceneObject& object) {
  for (SceneObject* walk = &object; walk; walk = ParentObject(*walk)) {
    if (Handles<Handler>(*walk)) return Shared(*walk);
  }
  return nullptr;
}

void ReportFailure(const Component& component, const char* event, const std::string& what) {
  std::string message =
      std::string("EventSystem: ") + event + " of " + component.GetType().FullName();
  if (const SceneObject* object = component.GetSceneObject()) {
    message += " (object \"" + object->GetName() + "\")";
  }
  Console::LogError(message + " threw: " + what);
}

// Sends the event to every live handler on the object. Handlers may add or remove components,
// so the list is indexed afresh and each component held while it runs; one that throws is
// logged and the others still get the event.
template <class Handler>
void Execute(SceneObject& object, const PointerEventData& data,
             void (Handler::*method)(const PointerEventData&), const char* event) {
  for (std::size_t i = 0; i < object.Components().size(); ++i) {
    // The shared pointer keeps the component alive even if its handler removes it from the object.
    std::shared_ptr<Component> component = object.Components()[i];
    auto* handler = dynamic_cast<Handler*>(component.get());
    if (!handler || !component->IsActiveAndEnabled()) continue;
    try {
      (handler->*method)(data);
    } catch (const std::exception& error) {
      ReportFailure(*component, event, error.what());
    } catch (...) {
      ReportFailure(*component, event, "an unknown exception");
    }
  }
}

}  // namespace

EventSystem::EventSystem(const EventSystem& other)
    : ComponentOf<EventSystem>(other), mDragThreshold(other.mDragThreshold) {}

EventSystem* EventSystem::Current() {
  return LiveEventSystems().empty() ? nullptr : LiveEventSystems().back();
}

bool EventSystem::SetPixelDragThreshold(float pixels) {
  if (!std::isfinite(pixels) || pixels < 0) {
    Console::LogWarning("EventSystem.SetPixelDragThreshold(" + std::to_string(pixels) +
                        "): the threshold must be a number of 0 or more");
    return false;
  }
  mDragThreshold = pixels;
  return true;
}

bool EventSystem::IsPointerOverGameObject() const {
  const Input* input = CurrentInput();
  if (!input) return false;
  // A finger takes precedence over the mouse, as in Update.
  if (input->TouchCount() > 0) return IsScreenPointOverGameObject(input->Touches()[0].position);
  return IsScreenPointOverGameObject(input->MousePosition());
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const Input* input = CurrentInput();
  if (!input) return false;
  if (pointerId == kMousePointerId) return IsScreenPointOverGameObject(input->MousePosition());
  for (const Touch& touch : input->Touches()) {
    if (touch.fingerId == pointerId) return IsScreenPointOverGameObject(touch.position);
  }
  return false;
}

bool EventSystem::IsScreenPointOverGameObject(glm::vec2 screenPoint) const {
  std::vector<RaycastResult> hits;
  RaycastAll(screenPoint, hits);
  return !hits.empty();
}

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const {
  results.clear();
  const std::span<Canvas* const> canvases = Canvas::ActiveCanvases();
  // The list runs from bottom to top, so walking it backwards gives the topmost first. Nested
  // canvases are skipped because the walk of their root canvas already covers them; raycasting
  // them here would report their graphics twice.
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    if ((*canvas)->IsRootCanvas()) (*canvas)->Raycast(screenPoint, results);
  }
}

void EventSystem::Update() {
  // Returning before the swap leaves the tracked pointers as they were.
  const Input* input = CurrentInput();
  if (!input) return;
  // Process takes each pointer it meets out of mPrevious and puts those still down into mPointers.
  // What remains in mPrevious afterwards was not reported this frame.
  mPrevious.swap(mPointers);
  mPointers.clear();
  if (input->TouchCount() > 0) {
    // While a finger is down the mouse is not read, so a mouse press tracked until then is left in
    // mPrevious and canceled below.
    for (const Touch& touch : input->Touches()) {
      PointerPhase phase = PointerPhase::Held;
      if (touch.phase == TouchPhase::Began) phase = PointerPhase::Pressed;
      if (touch.phase == TouchPhase::Ended) phase = PointerPhase::Released;
      if (touch.phase == TouchPhase::Canceled) phase = PointerPhase::Canceled;
      Process(touch.fingerId, touch.position, phase);
    }
  } else if (input->GetMouseButtonDown(0)) {
    Process(kMousePointerId, input->MousePosition(), PointerPhase::Pressed);
  } else if (input->GetMouseButtonUp(0)) {
    Process(kMousePointerId, input->MousePosition(), PointerPhase::Released);
  } else if (input->GetMouseButton(0)) {
    Process(kMousePointerId, input->MousePosition(), PointerPhase::Held);
  }
  while (!mPrevious.empty()) {
    // The state leaves the list before its handlers run, because a handler that disables this
    // event system clears the list.
    PointerState vanished = std::move(mPrevious.back());
    mPrevious.pop_back();
    Release(vanished, true);
  }
}

void EventSystem::Awake() {
  // A file's value does not pass SetPixelDragThreshold; below 0 every press would drag and no tap
  // would click.
  if (mDragThreshold < 0) {
    Console::LogWarning("EventSystem on \"" + GetSceneObject()->GetName() + "\": dragThreshold " +
                        std::to_string(mDragThreshold) + " is below 0; using " +
                        std::to_string(kDefaultDragThreshold));
    mDragThreshold = kDefaultDragThreshold;
  }
}

// Starting empty means a pointer already down is ignored until its next press.
void EventSystem::OnEnable() {
  mPointers.clear();
  mPrevious.clear();
  LiveEventSystems().push_back(this);
}

void EventSystem::OnDisable() {
  std::erase(LiveEventSystems(), this);
  mPointers.clear();
  mPrevious.clear();
}

const Input* EventSystem::CurrentInput() {
  Runtime* runtime = Runtime::Current();
  return runtime ? &runtime->GetInput() : nullptr;
}

// Takes the pointer's state over from the last frame, if it has one, and applies this frame's
// phase. Held states go back into mPointers; released and canceled ones are dropped after Release.
void EventSystem::Process(int pointerId, glm::vec2 position, PointerPhase phase) {
  auto found = std::find_if(mPrevious.begin(), mPrevious.end(), [pointerId](const auto& state) {
    return state.data.pointerId == pointerId;
  });
  std::optional<PointerState> state;
  if (found != mPrevious.end()) {
    state = std::move(*found);
    mPrevious.erase(found);
  }
  if (phase == PointerPhase::Pressed) {
    // A new press under an id still tracked means the earlier release was not seen, so the old
    // press ends as canceled and cannot click.
    if (state) Release(*state, true);
    mPointers.push_back(Press(pointerId, position));
    return;
  }
  if (!state) return;  // went down before this event system was watching
  // The move comes before the release so that the final position counts: a pointer that jumps past
  // the threshold in its last frame drags and does not click.
  Move(*state, position);
  if (phase == PointerPhase::Held) {
    mPointers.push_back(std::move(*state));
  } else {
    Release(*state, phase == PointerPhase::Canceled);
  }
}

// Chooses the targets for the pointer's whole life, each being the nearest object from the topmost
// hit upwards that handles the event. A press that hits nothing is still tracked, with no targets,
// so sliding onto a control later does not press it.
EventSystem::PointerState EventSystem::Press(int pointerId, glm::vec2 position) {
  PointerState state;
  state.data.pointerId = pointerId;
  state.data.position = position;
  state.data.pressPosition = position;
  std::shared_ptr<SceneObject> hit = TopmostObject(position);
  if (!hit) return state;
  state.click = FindHandler<IPointerClickHandler>(*hit);
  // IDragHandler alone decides the drag target; the begin and end events go to that same object if
  // it handles them.
  state.drag = FindHandler<IDragHandler>(*hit);
  std::shared_ptr<SceneObject> down = FindHandler<IPointerDownHandler>(*hit);
  if (down) {
    Execute(*down, state.data, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
    state.press = down;
  } else {
    // With no down handler, the click target stands in as the pressed object and gets the up event
    // if it handles one.
    state.press = state.click;
  }
  return state;
}

void EventSystem::Move(PointerState& state, glm::vec2 position) {
  PointerEventData& data = state.data;
  data.delta = position - data.position;
  data.position = position;
  // The distance is measured from the press point, not summed along the path. With a threshold of
  // 10 and a press at (100, 100), (106, 107) is about 9.2 away and still a tap, while (106, 108)
  // is exactly 10 away and drags.
  if (!data.dragging && glm::distance(position, data.pressPosition) >= mDragThreshold) {
    // Lost for good, even without a drag target: moving back to the press point does not make the
    // pointer a click again.
    state.eligibleForClick = false;
    if (std::shared_ptr<SceneObject> drag = state.drag.lock()) {
      data.dragging = true;
      Execute(*drag, data, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
      // The drag takes the pointer over from a pressed control elsewhere.
      std::shared_ptr<SceneObject> press = state.press.lock();
      if (press && press != drag) {
        Execute(*press, data, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
        // Cleared so that Release does not send a second up event to the same object.
        state.press.reset();
      }
    }
  }
  // Also runs in the frame the drag began, so OnBeginDrag is followed by OnDrag at once; frames
  // without movement send nothing.
  if (data.dragging && data.delta != glm::vec2(0.0f)) {
    if (std::shared_ptr<SceneObject> drag = state.drag.lock()) {
      Execute(*drag, data, &IDragHandler::OnDrag, "OnDrag");
    }
  }
}

// Sends up, then click, then end of drag. Canceling suppresses only the click, so a pressed or
// dragged control still learns that the pointer is gone.
void EventSystem::Release(PointerState& state, bool canceled) {
  if (std::shared_ptr<SceneObject> press = state.press.lock()) {
    Execute(*press, state.data, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
  }
  std::shared_ptr<SceneObject> click = state.click.lock();
  if (click && !canceled && state.eligibleForClick) {
    // The raycast is repeated because the pointer or the UI may have moved since the press: the
    // click goes through only if the topmost hit still leads to the same click handler.
    std::shared_ptr<SceneObject> hit = TopmostObject(state.data.position);
    if (hit && FindHandler<IPointerClickHandler>(*hit) == click) {
      Execute(*click, state.data, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
    }
  }
  if (state.data.dragging) {
    if (std::shared_ptr<SceneObject> drag = state.drag.lock()) {
      Execute(*drag, state.data, &IEndDragHandler::OnEndDrag, "OnEndDrag");
    }
  }
}

// mHits is a member so that its storage is reused between calls. Clearing it lets go of the
// graphics its results share ownership of.
std::shared_ptr<SceneObject> EventSystem::TopmostObject(glm::vec2 screenPoint) {
  RaycastAll(screenPoint, mHits);
  std::shared_ptr<SceneObject> top;
  if (!mHits.empty() && mHits.front().graphic->GetSceneObject()) {
    top = Shared(*mHits.front().graphic->GetSceneObject());
  }
  mHits.clear();
  return top;
}

void EventSystem::Fields(RecordFields<EventSystem>& fields) {
  fields.Field("dragThreshold", &EventSystem::mDragThreshold);
}

}  // namespace Engine
