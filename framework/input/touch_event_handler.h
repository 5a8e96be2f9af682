#pragma once
// Sits next to the touch camera and hands its picks to the picked object: a tap on a collider
// whose object has a MobileTouchCallback calls that callback, unless the tap is over the UI.
// It listens from the moment it wakes until it is destroyed.

#include <glm/vec2.hpp>
#include <memory>

#include "engine/physics/raycast_hit.h"
#include "engine/physics/touch_camera.h"
#include "engine/scene/component_of.h"

namespace Framework {

class TouchEventHandler final : public Engine::ComponentOf<TouchEventHandler> {
  ENGINE_OBJECT(TouchEventHandler)

 public:
  TouchEventHandler() = default;
  // A copy listens to the touch camera of its own object once it wakes.
  TouchEventHandler(const TouchEventHandler& other)
      : Engine::ComponentOf<TouchEventHandler>(other) {}

  // The touch camera it listens to; null when there was none on its object or it is gone.
  std::shared_ptr<Engine::TouchCamera> GetTouchCamera() const { return mTouchCamera.lock(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnPick(const Engine::RaycastHit& hit, glm::vec2 tapPosition);

  std::weak_ptr<Engine::TouchCamera> mTouchCamera;
  Engine::TouchCamera::PickEvent::DelegateType mListener;
};

}  // namespace Framework
