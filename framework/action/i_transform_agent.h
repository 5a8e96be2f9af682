#pragma once
// An object that actions can move: its position, rotation and scale as the object reports and
// accepts them, and the unit vector it faces.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/type_builder.h"

namespace Framework {

class ITransformAgent {
  ENGINE_TYPE(ITransformAgent)

 public:
  virtual ~ITransformAgent() = default;

  virtual glm::vec3 Position() const = 0;
  virtual void SetPosition(const glm::vec3& position) = 0;
  virtual glm::quat Rotation() const = 0;
  virtual void SetRotation(const glm::quat& rotation) = 0;
  virtual glm::vec3 Scale() const = 0;
  virtual void SetScale(const glm::vec3& scale) = 0;
  virtual glm::vec3 Forward() const = 0;
};

}  // namespace Framework
