#pragma once
// Placement of a scene object and its place in the hierarchy. Every scene object has exactly one
// Transform, made with it. Local values are relative to the parent; the others are in world
// space. Children are kept in order (the sibling index); a parent owns its children.

#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/component_of.h"

namespace Engine {

class SceneObject;

class Transform final : public ComponentOf<Transform> {
  ENGINE_OBJECT(Transform)

 public:
  Transform() = default;
  // Copies the placement only; the copy has no parent and no children.
  Transform(const Transform& other);

  Transform* Parent() const { return mParent; }
  Transform& Root();
  // False (and logged) when the parent is this transform or below it, is destroyed or belongs
  // to another scene manager. With `worldPositionStays` the world placement is kept and the
  // local one recomputed; otherwise the local values are kept. Null makes it a scene root.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform& ancestor) const;

  std::size_t ChildCount() const { return mChildren.size(); }
  Transform* GetChild(std::size_t index) const;
  // Finds a descendant by a path of names separated by "/" ("arm/hand/finger"), inactive ones
  // included. An empty name on the path matches nothing.
  Transform* Find(std::string_view path) const;
  // Place among the siblings, or among the roots of the scene for a root.
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);  // clamped to the last place
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  const glm::vec3& LocalPosition() const { return mLocalPosition; }
  void SetLocalPosition(const glm::vec3& position) { mLocalPosition = position; }
  const glm::quat& LocalRotation() const { return mLocalRotation; }
  void SetLocalRotation(const glm::quat& rotation);
  const glm::vec3& LocalScale() const { return mLocalScale; }
  void SetLocalScale(const glm::vec3& scale) { mLocalScale = scale; }
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  // World scale as the product of the local scales up the chain (exact without rotated,
  // non-uniform parents).
  glm::vec3 LossyScale() const;

  glm::vec3 Forward() const;  // +Z turned into world space
  glm::vec3 Right() const;    // +X
  glm::vec3 Up() const;       // +Y
  // Turns forward toward a world point, keeping up as close to `worldUp` as it can.
  void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
  glm::vec3 TransformDirection(const glm::vec3& localDirection) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;

 private:
  friend class SceneObject;
  friend class SceneManager;

  std::vector<std::shared_ptr<SceneObject>>& Siblings();

  Transform* mParent = nullptr;
  std::vector<std::shared_ptr<SceneObject>> mChildren;
  glm::vec3 mLocalPosition{0.0f};
  glm::quat mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 mLocalScale{1.0f};
};

}  // namespace Engine
