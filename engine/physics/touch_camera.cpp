/*
 * Turns the frame's touches or mouse button into picks, pans and zooms of the camera on the same
 * object. Update first rebuilds the pointer list, then runs the one step that belongs to the
 * current gesture, and the steps move the gesture on. A press starts from idle and becomes a tap,
 * a pan or a pinch; the ignoring state swallows input until nothing is down. Where the press began
 * and whether it was over the UI are noted at its start and decide what may follow.
 */
#include "engine/physics/touch_camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/loop/runtime.h"
#include "engine/physics/camera.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/event_system.h"

ENGINE_REGISTER(Engine::TouchCamera, "Engine.TouchCamera", Engine, .Base<Engine::Component>())

namespace Engine {

namespace {

constexpr float kTiny = 1e-6f;

// Without an event system there is no UI to be over, so the answer is false.
bool OverUI(glm::vec2 screenPoint) {
  const EventSystem* eventSystem = EventSystem::Current();
  return eventSystem && eventSystem->IsScreenPointOverGameObject(screenPoint);
}

bool Refuse(const std::string& call) {
  Console::LogWarning("TouchCamera." + call + ": value out of range; kept the current one");
  return false;
}

// A finger lifted this frame is still in the pointer list, with its final phase; this keeps it out
// of the counts.
bool IsDown(TouchPhase phase) {
  return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
}

}  // namespace

// Listeners and gesture state are left out of the list, so they start from their defaults in the
// class. A new setting must be added here, or copies lose it.
TouchCamera::TouchCamera(const TouchCamera& other)
    : ComponentOf<TouchCamera>(other),
      mTapThreshold(other.mTapThreshold),
      mMinOrthographicSize(other.mMinOrthographicSize),
      mMaxOrthographicSize(other.mMaxOrthographicSize),
      mPanPlaneNormal(other.mPanPlaneNormal),
      mPanPlanePoint(other.mPanPlanePoint),
      mPickLayerMask(other.mPickLayerMask) {}

bool TouchCamera::SetTapThreshold(float pixels) {
  if (!std::isfinite(pixels) || pixels < 0) {
    return Refuse("SetTapThreshold(" + std::to_string(pixels) + ")");
  }
  mTapThreshold = pixels;
  return true;
}

bool TouchCamera::SetZoomLimits(float minSize, float maxSize) {
  // Written as a negated condition so that NaN is refused as well. A finite maximum bounds the
  // minimum too, and the order is what std::clamp in Zoom relies on.
  if (!(minSize > 0 && minSize <= maxSize) || !std::isfinite(maxSize)) {
    return Refuse("SetZoomLimits(" + std::to_string(minSize) + ", " + std::to_string(maxSize) +
                  ")");
  }
  mMinOrthographicSize = minSize;
  mMaxOrthographicSize = maxSize;
  return true;
}

bool TouchCamera::SetPanPlane(const glm::vec3& normal, const glm::vec3& point) {
  const float length = glm::length(normal);
  if (!(length > kTiny) || !std::isfinite(length)) return Refuse("SetPanPlane");
  // With unit length, the dot product with a ray's direction in PanPlanePoint is the cosine of
  // their angle, so the limit there means the same for any normal given.
  mPanPlaneNormal = normal / length;
  mPanPlanePoint = point;
  return true;
}

void TouchCamera::Update() {
  Runtime* runtime = Runtime::Current();
  auto camera = GetSceneObject()->GetComponent<Camera>();
  if (!runtime || !camera) return;
  // Has to come before the step, as the steps read only mPointers.
  ReadPointers(runtime->GetInput());
  switch (mGesture) {
    case Gesture::Idle: StepIdle(); break;
    case Gesture::Pressed: StepPressed(*camera); break;
    case Gesture::Panning: StepPanning(*camera); break;
    case Gesture::Pinching: StepPinching(*camera); break;
    // Leaves only when nothing is down, so a finger left from an ended gesture cannot start
    // another.
    case Gesture::Ignoring:
      if (ActiveCount() == 0) mGesture = Gesture::Idle;
      break;
  }
}

void TouchCamera::ReadPointers(const Input& input) {
  mPointers.clear();
  if (input.TouchCount() > 0) {
    for (const Touch& touch : input.Touches()) {
      mPointers.push_back({touch.fingerId, touch.position, touch.phase});
    }
  } else if (input.GetMouseButtonDown(0)) {
    mPointers.push_back({-1, input.MousePosition(), TouchPhase::Began});
  } else if (input.GetMouseButtonUp(0)) {
    mPointers.push_back({-1, input.MousePosition(), TouchPhase::Ended});
  } else if (input.GetMouseButton(0)) {
    mPointers.push_back({-1, input.MousePosition(), TouchPhase::Moved});
  }
}

const TouchCamera::Pointer* TouchCamera::FindPointer(int id) const {
  auto found = std::find_if(mPointers.begin(), mPointers.end(),
                            [id](const Pointer& pointer) { return pointer.id == id; });
  return found == mPointers.end() ? nullptr : &*found;
}

int TouchCamera::ActiveCount() const {
  return static_cast<int>(
      std::count_if(mPointers.begin(), mPointers.end(),
                    [](const Pointer& pointer) { return IsDown(pointer.phase); }));
}

// Measures between the first two pointers that are down, in list order; further fingers are not
// used. Fewer than two give 0, which StepPinching takes as no distance.
float TouchCamera::PinchDistance() const {
  const Pointer* first = nullptr;
  for (const Pointer& pointer : mPointers) {
    if (!IsDown(pointer.phase)) continue;
    if (!first) {
      first = &pointer;
    } else {
      return glm::distance(first->position, pointer.position);
    }
  }
  return 0;
}

void TouchCamera::StepIdle() {
  // Only a pointer that goes down in this frame starts a gesture; one already held is passed over.
  auto began = std::find_if(mPointers.begin(), mPointers.end(), [](const Pointer& pointer) {
    return pointer.phase == TouchPhase::Began;
  });
  if (began == mPointers.end()) return;
  mGesture = Gesture::Pressed;
  mPointerId = began->id;
  // Both start at the press: one stays put for the tap test, the other follows the finger during a
  // pan.
  mPressPosition = mLastPosition = began->position;
  mBeganOverUI = OverUI(began->position);
}

void TouchCamera::StepPressed(Camera& camera) {
  // Tested before the tap, so a second finger turns even a short press into a pinch.
  if (ActiveCount() >= 2) return BeginPinch();
  const Pointer* pointer = FindPointer(mPointerId);
  if (!pointer || pointer->phase == TouchPhase::Canceled) {
    mGesture = Gesture::Idle;
    return;
  }
  // Strictly less: with a threshold of 10, a finger exactly 10 pixels away is no longer a tap.
  const bool withinTap = glm::distance(pointer->position, mPressPosition) < mTapThreshold;
  if (pointer->phase == TouchPhase::Ended) {
    mGesture = Gesture::Idle;
    if (withinTap) Pick(camera, pointer->position);
    return;
  }
  if (withinTap) return;
  mGesture = mBeganOverUI ? Gesture::Ignoring : Gesture::Panning;
  // Pans in this same frame. The last position is still that of the press, so the pixels spent
  // reaching the threshold are made up and the point first touched is the one held.
  if (mGesture == Gesture::Panning) StepPanning(camera);
}

void TouchCamera::StepPanning(Camera& camera) {
  if (ActiveCount() >= 2) return BeginPinch();
  const Pointer* pointer = FindPointer(mPointerId);
  if (!pointer) {
    mGesture = Gesture::Idle;
    return;
  }
  // The pan comes before the test for release, so the movement of the last frame is not lost.
  Pan(camera, mLastPosition, pointer->position);
  mLastPosition = pointer->position;
  if (!IsDown(pointer->phase)) mGesture = Gesture::Idle;
}

void TouchCamera::StepPinching(Camera& camera) {
  const int active = ActiveCount();
  if (active < 2) {
    // With one finger still down the gesture is ignored to its end, otherwise that finger could go
    // on to pan or tap.
    mGesture = active == 0 ? Gesture::Idle : Gesture::Ignoring;
    return;
  }
  const float distance = PinchDistance();
  // Spreading from 100 to 200 pixels gives 0.5, which halves the size and so magnifies. Two
  // fingers on one spot give 0; that frame is skipped, which avoids a division by zero, and the
  // next measurable distance becomes the new base.
  if (mPinchDistance > 0 && distance > 0) Zoom(camera, mPinchDistance / distance);
  mPinchDistance = distance;
}

void TouchCamera::BeginPinch() {
  mGesture = mBeganOverUI ? Gesture::Ignoring : Gesture::Pinching;
  // The starting distance only sets the base; zooming begins with the next update.
  mPinchDistance = PinchDistance();
}

void TouchCamera::Pick(Camera& camera, glm::vec2 tapPosition) {
  RaycastHit hit;
  // The far clip plane limits the distance along the ray. When nothing is met, no event is raised.
  if (Physics::Raycast(camera.ScreenPointToRay(tapPosition), hit, camera.GetFarClipPlane(),
                       mPickLayerMask)) {
    mOnPick.Invoke(hit, tapPosition);
  }
}

void TouchCamera::Pan(Camera& camera, glm::vec2 from, glm::vec2 to) {
  const std::optional<glm::vec3> grabbed = PanPlanePoint(camera, from);
  const std::optional<glm::vec3> under = PanPlanePoint(camera, to);
  Transform* transform = camera.GetTransform();
  if (!grabbed || !under || !transform) return;
  // Both points are found from the camera's present place. If the finger goes from above x = 0 to
  // above x = 1, the camera moves by -1, which brings the grabbed point back under it. Both lie in
  // the plane, so the camera keeps its distance from it.
  transform->SetPosition(transform->Position() + (*grabbed - *under));
}

std::optional<glm::vec3> TouchCamera::PanPlanePoint(const Camera& camera,
                                                    glm::vec2 screenPoint) const {
  const Ray ray = camera.ScreenPointToRay(screenPoint);
  const float along = glm::dot(mPanPlaneNormal, ray.direction);
  // A ray almost parallel to the plane would divide by nearly zero and throw the camera far away,
  // so it yields no point.
  if (std::abs(along) < kTiny) return std::nullopt;
  // Distance to the plane along its normal, over the ray's progress along that normal. From y =
  // 9.7 straight down to y = 0: -9.7 / -1 = 9.7. A negative result means the plane lies behind the
  // ray.
  const float distance = glm::dot(mPanPlanePoint - ray.origin, mPanPlaneNormal) / along;
  if (distance < 0) return std::nullopt;
  return ray.GetPoint(distance);
}

void TouchCamera::Zoom(Camera& camera, float ratio) {
  if (!camera.IsOrthographic()) return;
  camera.SetOrthographicSize(
      std::clamp(camera.GetOrthographicSize() * ratio, mMinOrthographicSize, mMaxOrthographicSize));
}

}  // namespace Engine
