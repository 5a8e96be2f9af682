#pragma once
// An object with a physics body: pushed by forces, driven by its velocity.

#include <glm/vec3.hpp>

#include "engine/core/type_builder.h"
#include "engine/physics/force_mode.h"

namespace Framework {

class IRigidbodyAgent {
  ENGINE_TYPE(IRigidbodyAgent)

 public:
  virtual ~IRigidbodyAgent() = default;

  virtual void AddForce(const glm::vec3& force, Engine::ForceMode mode) = 0;
  virtual glm::vec3 Velocity() const = 0;
  virtual void SetVelocity(const glm::vec3& velocity) = 0;
};

}  // namespace Framework
