/*
 * Links a touch camera's picks to the callback on the picked object. Awake finds the camera and
 * adds a listener, OnPick filters each pick and runs the callback, and OnDestroy takes the
 * listener off again.
 */
#include "framework/input/touch_event_handler.h"

#include "engine/core/console.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "framework/input/mobile_touch_callback.h"

ENGINE_REGISTER(Framework::TouchEventHandler, "Framework.TouchEventHandler", Framework,
                .Base<Engine::Component>())

namespace Framework {

namespace {

// Without a current event system there is no UI to ask, so the point counts as open.
bool OverUI(glm::vec2 screenPoint) {
  const Engine::EventSystem* eventSystem = Engine::EventSystem::Current();
  return eventSystem && eventSystem->IsScreenPointOverGameObject(screenPoint);
}

}  // namespace

void TouchEventHandler::Awake() {
  auto camera = GetSceneObject()->GetComponent<Engine::TouchCamera>();
  if (!camera) {
    Engine::Console::LogWarning("TouchEventHandler on '" + GetSceneObject()->GetName() +
                                "': no TouchCamera on the object; taps go nowhere");
    return;
  }
  // Held weakly by the camera, so a pick after this component is gone does nothing.
  mListener = Engine::TouchCamera::PickEvent::DelegateType::Bind(
      std::static_pointer_cast<TouchEventHandler>(shared_from_this()), &TouchEventHandler::OnPick);
  camera->OnPick().Add(mListener);
  mTouchCamera = camera;
}

void TouchEventHandler::OnDestroy() {
  // The camera may be destroyed first; the weak pointer then locks to null and there is nothing to
  // remove from.
  if (auto camera = mTouchCamera.lock()) camera->OnPick().RemoveFirst(mListener);
  mTouchCamera.reset();
  mListener = nullptr;
}

void TouchEventHandler::OnPick(const Engine::RaycastHit& hit, glm::vec2 tapPosition) {
  // The UI is tested at the tap position, so a panel blocks the tap even though the ray did hit a
  // collider.
  if (!hit.collider || OverUI(tapPosition)) return;
  const Engine::SceneObject* object = hit.collider->GetSceneObject();
  if (!object) return;
  auto touch = object->GetComponent<MobileTouchCallback>();
  if (touch && !touch->CallBack.IsEmpty()) touch->CallBack.Invoke();
}

}  // namespace Framework
