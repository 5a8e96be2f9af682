#pragma once
// An object moved by a character controller, which performs a displacement with collision.

#include <glm/vec3.hpp>

#include "engine/core/type_builder.h"

namespace Framework {

class ICharacterControllerAgent {
  ENGINE_TYPE(ICharacterControllerAgent)

 public:
  virtual ~ICharacterControllerAgent() = default;

  virtual void PhysicsMove(const glm::vec3& delta) = 0;
};

}  // namespace Framework
