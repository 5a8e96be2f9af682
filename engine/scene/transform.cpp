/*
 * Computes placement and keeps the hierarchy for transforms. Nothing in world space is stored:
 * world getters recurse through mParent up to the root, and world setters convert into the
 * parent's space and write the local values. The hierarchy's owning pointer to an object sits in
 * its parent's mChildren or in the roots of its scene, and Siblings picks that list. SetParent
 * changes the list, mParent and the object's mScene together, because the other methods need them
 * to agree.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/console.h"
#include "engine/scene/euler_angles.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER(Engine::Transform, "Engine.Transform", Engine, .Base<Engine::Component>())

namespace Engine {

namespace {

constexpr float kTiny = 1e-12f;

float LengthSquared(const glm::vec3& v) {
  return glm::dot(v, v);
}

// A parent scale of zero on an axis cannot be divided out, so the value passes through unchanged
// instead of becoming infinite or NaN.
float SafeDivide(float value, float by) {
  return std::abs(by) < kTiny ? value : value / by;
}

}  // namespace

Transform::Transform(const Transform& other)
    : ComponentOf<Transform>(other),
      mLocalPosition(other.mLocalPosition),
      mLocalRotation(other.mLocalRotation),
      mLocalScale(other.mLocalScale) {}

Transform& Transform::Root() {
  Transform* root = this;
  while (root->mParent) root = root->mParent;
  return *root;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at the transform itself, which therefore counts as its own child. SetParent
  // relies on this to refuse an object as its own parent.
  for (const Transform* walk = this; walk; walk = walk->mParent) {
    if (walk == &ancestor) return true;
  }
  return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  SceneObject* self = GetSceneObject();
  if (!self || self->IsDestroyed()) return false;
  if (parent == mParent) return true;
  if (parent) {
    const SceneObject* parentObject = parent->GetSceneObject();
    const char* problem = nullptr;
    if (!parentObject || parentObject->IsDestroyed()) {
      problem = "the new parent is destroyed";
    } else if (parent->IsChildOf(*this)) {
      problem = "the new parent is the object itself or below it";
    } else if (&parentObject->GetSceneManager() != &self->GetSceneManager()) {
      problem = "the new parent belongs to another scene manager";
    }
    if (problem) {
      Console::LogError("SetParent of \"" + self->GetName() + "\": " + problem);
      return false;
    }
  }

  // World values are worked out through mParent, so they are read before the link changes. The
  // scene is fetched now as well, because a child moved out to the root level joins the scene it
  // was in.
  const glm::vec3 position = Position();
  const glm::quat rotation = Rotation();
  const glm::vec3 scale = LossyScale();
  Scene* scene = self->GetScene();

  std::vector<std::shared_ptr<SceneObject>>& oldSiblings = Siblings();
  auto found = std::find_if(oldSiblings.begin(), oldSiblings.end(),
                            [self](const auto& sibling) { return sibling.get() == self; });
  // The list may hold the last owning pointer, so it is moved out before the erase; otherwise the
  // object could be destroyed in the middle of its own move.
  std::shared_ptr<SceneObject> keep = std::move(*found);
  oldSiblings.erase(found);
  mParent = parent;
  if (parent) {
    self->mScene = nullptr;
    parent->mChildren.push_back(std::move(keep));
  } else {
    self->mScene = scene;
    scene->mRoots.push_back(std::move(keep));
  }

  if (worldPositionStays) {
    // The setters convert through the new mParent. Scale is divided per axis: a world scale of 1
    // under a parent scaled 2, 1, 1 becomes 0.5, 1, 1.
    SetPosition(position);
    SetRotation(rotation);
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    mLocalScale = {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                   SafeDivide(scale.z, parentScale.z)};
  }
  SceneManager::CallScope scope(self->GetSceneManager());
  // Done once links and placement are settled, since an object below an inactive parent is itself
  // inactive.
  self->RefreshActiveState();
  return true;
}

Transform* Transform::GetChild(std::size_t index) const {
  return index < mChildren.size() ? mChildren[index]->mTransform : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (current) {
    const std::size_t cut = path.find('/');
    // Without a slash, cut is npos and substr returns the rest, which is the last name. For
    // b/deep/leaf the loop takes b, then deep, then returns leaf.
    const std::string_view name = path.substr(0, cut);
    if (name.empty()) return nullptr;
    const Transform* next = nullptr;
    for (const auto& child : current->mChildren) {
      // Of children with the same name the first in order wins, and the search does not come back
      // to try another.
      if (child->GetName() == name) {
        next = child->mTransform;
        break;
      }
    }
    if (cut == std::string_view::npos) return const_cast<Transform*>(next);
    current = next;
    path.remove_prefix(cut + 1);
  }
  return nullptr;
}

// Valid for a live object only, since a root needs its mScene here; callers test IsDestroyed
// first.
std::vector<std::shared_ptr<SceneObject>>& Transform::Siblings() {
  if (mParent) return mParent->mChildren;
  return GetSceneObject()->mScene->mRoots;
}

std::size_t Transform::GetSiblingIndex() const {
  SceneObject* self = GetSceneObject();
  if (!self || self->IsDestroyed()) return 0;
  const auto& siblings = const_cast<Transform*>(this)->Siblings();
  auto found = std::find_if(siblings.begin(), siblings.end(),
                            [self](const auto& sibling) { return sibling.get() == self; });
  return static_cast<std::size_t>(found - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
  SceneObject* self = GetSceneObject();
  if (!self || self->IsDestroyed()) return;
  std::vector<std::shared_ptr<SceneObject>>& siblings = Siblings();
  const std::size_t from = GetSiblingIndex();
  // The list holds the object itself, so its size is at least 1 and the subtraction cannot wrap.
  const std::size_t to = std::min(index, siblings.size() - 1);
  if (from < to) {
    // Rotating the range by one place moves the object and shifts those between: c, a, b with from
    // 1 and to 2 becomes c, b, a.
    std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(from),
                siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                siblings.begin() + static_cast<std::ptrdiff_t>(to) + 1);
  } else if (to < from) {
    std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(to),
                siblings.begin() + static_cast<std::ptrdiff_t>(from),
                siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1);
  }
}

void Transform::SetAsLastSibling() {
  if (GetSceneObject() && !GetSceneObject()->IsDestroyed()) SetSiblingIndex(Siblings().size());
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  mLocalRotation = glm::normalize(rotation);
}

glm::vec3 Transform::LocalEulerAngles() const {
  return RotationToEuler(mLocalRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  mLocalRotation = EulerToRotation(degrees);
}

glm::vec3 Transform::Position() const {
  return mParent ? mParent->TransformPoint(mLocalPosition) : mLocalPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
  mLocalPosition = mParent ? mParent->InverseTransformPoint(position) : position;
}

glm::quat Transform::Rotation() const {
  return mParent ? mParent->Rotation() * mLocalRotation : mLocalRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
  const glm::quat world = glm::normalize(rotation);
  // World is parent times local, so local is the inverse of the parent times world.
  mLocalRotation = mParent ? glm::normalize(glm::inverse(mParent->Rotation()) * world) : world;
}

glm::vec3 Transform::EulerAngles() const {
  return RotationToEuler(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(EulerToRotation(degrees));
}

glm::vec3 Transform::LossyScale() const {
  return mParent ? mParent->LossyScale() * mLocalScale : mLocalScale;
}

glm::vec3 Transform::Forward() const {
  return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
  return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
  return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
  const glm::vec3 direction = worldPoint - Position();
  if (LengthSquared(direction) < kTiny) return;
  const glm::vec3 forward = glm::normalize(direction);
  glm::vec3 up = worldUp;
  // Up parallel to forward leaves the roll undefined, so another axis steps in: +Y, or +Z when
  // forward is itself close to vertical, as for 0, 1, 0.
  if (LengthSquared(glm::cross(up, forward)) < kTiny) {
    up = std::abs(forward.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  }
  SetRotation(glm::quatLookAtLH(forward, up));
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  // Read from the right: scale, then rotation, then translation, so the local scale and rotation
  // do not affect the local position.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), mLocalPosition) *
                    glm::mat4_cast(mLocalRotation) * glm::scale(glm::mat4(1.0f), mLocalScale);
  return mParent ? mParent->LocalToWorldMatrix() * local : local;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
  return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& localDirection) const {
  return Rotation() * localDirection;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& worldDirection) const {
  return glm::inverse(Rotation()) * worldDirection;
}

}  // namespace Engine
