#include <cstdint>

#include "engine/physics/character_controller.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector3.h"

namespace Framework::HostBindings {

using Engine::CharacterController;

void BindCharacterController(Bindings& bindings) {
  bindings.Enum<CharacterController::CollisionFlags>("Engine.CollisionFlags")
      .Value("None", CharacterController::None)
      .Value("Sides", CharacterController::Sides)
      .Value("Above", CharacterController::Above)
      .Value("Below", CharacterController::Below);
  bindings.Class<CharacterController>()
      .Method("Move",
              [](CharacterController& self, const Vector3& motion) {
                return static_cast<std::int32_t>(self.Move(motion.ToGlm()));
              },
              {"motion"})
      .Property("isGrounded", &CharacterController::IsGrounded)
      .Property("radius", &CharacterController::GetRadius, &CharacterController::SetRadius)
      .Property("height", &CharacterController::GetHeight, &CharacterController::SetHeight);
}

}  // namespace Framework::HostBindings
