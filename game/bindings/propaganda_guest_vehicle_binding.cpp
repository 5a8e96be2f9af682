#include "framework/host/script_callback.h"
#include "framework/host/vector3.h"
#include "game/bindings/binding_list.h"
#include "game/navigation/propaganda_guest_vehicle.h"

namespace Game::Bindings {

namespace {

using Vehicle = PropagandaGuestVehicle;
using Framework::Vector3;

// A script callback of one phase; a Lua error there is logged and the frame goes on.
template <Vehicle::Callback Vehicle::*Member>
void SetPhase(Vehicle& self, Vehicle::Callback callback) {
  self.*Member = Framework::ScriptCallback::Guard(std::move(callback), "vehicle phase");
}

template <glm::vec3 Vehicle::*Member>
Vector3 GetVector(const Vehicle& self) {
  return Vector3(self.*Member);
}

template <glm::vec3 Vehicle::*Member>
void SetVector(Vehicle& self, const Vector3& value) {
  self.*Member = value.ToGlm();
}

}  // namespace

void BindPropagandaGuestVehicle(Bindings& bindings) {
  bindings.Class<Vehicle>()
      .Method("Init",
              [](Vehicle& self, const Vector3& pos, const Vector3& offset,
                 const std::string& direction) {
                return self.Init(pos.ToGlm(), offset.ToGlm(), direction);
              },
              {"_pos", "_offset", "_direction"})
      .Method("PlayAnimation", &Vehicle::PlayAnimation)
      .Property("rotationNeed", &GetVector<&Vehicle::rotationNeed>,
                &SetVector<&Vehicle::rotationNeed>)
      .Property("offsetNeed", &GetVector<&Vehicle::offsetNeed>, &SetVector<&Vehicle::offsetNeed>)
      .Property("waitDuration", &Vehicle::waitDuration)
      .Property("moveSpeed", &Vehicle::moveSpeed)
      .Property("aniName", &Vehicle::aniName)
      .Property("OnArrive()", [](const Vehicle& self) { return self.OnArrive; },
                &SetPhase<&Vehicle::OnArrive>)
      .Property("OnWait()", [](const Vehicle& self) { return self.OnWait; },
                &SetPhase<&Vehicle::OnWait>)
      .Property("OnLeave()", [](const Vehicle& self) { return self.OnLeave; },
                &SetPhase<&Vehicle::OnLeave>)
      .Property("arriveMoveComplete", [](const Vehicle& self) { return self.arriveMoveComplete; })
      .Property("waitComplete", [](const Vehicle& self) { return self.waitComplete; })
      .Property("leaveComplete", [](const Vehicle& self) { return self.leaveComplete; })
      .Property("animationComplete", [](const Vehicle& self) { return self.animationComplete; });
}

}  // namespace Game::Bindings
