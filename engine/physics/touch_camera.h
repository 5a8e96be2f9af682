#pragma once
// Touch control of the camera on its object. Each frame it reads Engine::Input (the touches, or
// the left mouse button when no finger is down):
//   - a tap, a press released within the tap threshold of where it went down, picks: a ray from
//     the camera through the tap point, and when it meets a collider (Physics::Raycast, up to the
//     far clip plane) the pick event is raised with the hit and the tap position. Taps over the
//     UI pick as well; a listener that should ignore them asks the event system;
//   - a press that moves further pans: the camera moves so that the point of the pan plane (by
//     default the ground, y = 0) under the finger stays under it;
//   - two fingers pinch: the orthographic size follows the change of their distance, within the
//     zoom limits; a perspective camera does not zoom.
// A press or pinch that begins over the UI neither pans nor zooms, and a gesture ends only when
// every finger is up.
//
// A copy made by Instantiate keeps the settings but starts with no listeners and no gesture.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/multicast_delegate.h"
#include "engine/input/touch.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component_of.h"

namespace Engine {

class Camera;
class Input;

class TouchCamera final : public ComponentOf<TouchCamera> {
  ENGINE_OBJECT(TouchCamera)

 public:
  using PickEvent = MulticastDelegate<void(const RaycastHit& hit, glm::vec2 tapPosition)>;

  static constexpr float kDefaultTapThreshold = 10.0f;

  TouchCamera() = default;
  TouchCamera(const TouchCamera& other);

  PickEvent& OnPick() { return mOnPick; }

  float GetTapThreshold() const { return mTapThreshold; }
  // Each setter refuses (false, logged) what it cannot use: a threshold that is not a finite
  // number of 0 or more, zoom limits not with 0 < min <= max, a zero plane normal.
  bool SetTapThreshold(float pixels);
  float GetMinOrthographicSize() const { return mMinOrthographicSize; }
  float GetMaxOrthographicSize() const { return mMaxOrthographicSize; }
  bool SetZoomLimits(float minSize, float maxSize);
  const glm::vec3& GetPanPlaneNormal() const { return mPanPlaneNormal; }
  const glm::vec3& GetPanPlanePoint() const { return mPanPlanePoint; }
  bool SetPanPlane(const glm::vec3& normal, const glm::vec3& point);
  int GetPickLayerMask() const { return mPickLayerMask; }
  void SetPickLayerMask(int layerMask) { mPickLayerMask = layerMask; }

  void Update() override;

 private:
  enum class Gesture { Idle, Pressed, Panning, Pinching, Ignoring };
  struct Pointer {
    int id;
    glm::vec2 position;
    TouchPhase phase;
  };

  void ReadPointers(const Input& input);
  const Pointer* FindPointer(int id) const;
  int ActiveCount() const;
  float PinchDistance() const;

  void StepIdle();
  void StepPressed(Camera& camera);
  void StepPanning(Camera& camera);
  void StepPinching(Camera& camera);
  void BeginPinch();

  void Pick(Camera& camera, glm::vec2 tapPosition);
  void Pan(Camera& camera, glm::vec2 from, glm::vec2 to);
  std::optional<glm::vec3> PanPlanePoint(const Camera& camera, glm::vec2 screenPoint) const;
  void Zoom(Camera& camera, float ratio);

  float mTapThreshold = kDefaultTapThreshold;
  float mMinOrthographicSize = 1.0f;
  float mMaxOrthographicSize = 100.0f;
  glm::vec3 mPanPlaneNormal{0.0f, 1.0f, 0.0f};
  glm::vec3 mPanPlanePoint{0.0f};
  int mPickLayerMask = ~0;
  PickEvent mOnPick;

  Gesture mGesture = Gesture::Idle;
  int mPointerId = 0;
  glm::vec2 mPressPosition{0.0f};
  glm::vec2 mLastPosition{0.0f};
  bool mBeganOverUI = false;
  float mPinchDistance = 0;
  std::vector<Pointer> mPointers;  // this frame's, reused
};

}  // namespace Engine
