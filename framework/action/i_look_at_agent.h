#pragma once
// An object that can be placed and aimed at a point, such as a camera rig.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/type_builder.h"

namespace Framework {

class ILookAtAgent {
  ENGINE_TYPE(ILookAtAgent)

 public:
  virtual ~ILookAtAgent() = default;

  virtual glm::vec3 Position() const = 0;
  virtual void SetPosition(const glm::vec3& position) = 0;
  virtual glm::quat Rotation() const = 0;
  virtual void SetRotation(const glm::quat& rotation) = 0;
  virtual void LookAt(const glm::vec3& point) = 0;
};

}  // namespace Framework
