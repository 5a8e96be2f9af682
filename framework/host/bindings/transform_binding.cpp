/*
 * Exposes Transform to scripts: the hierarchy, sibling order, position, rotation, scale and
 * direction vectors. The lambdas bridge types, turning glm vectors into the script-facing Vector3
 * and back, and unsigned counts and indices into signed 64-bit integers. Vector getters return a
 * new Vector3, so changing a component of the result leaves the transform as it was until the
 * whole vector is assigned back. The parent has only a getter and is changed through SetParent.
 */
#include <cstdint>
#include <optional>

#include "engine/scene/transform.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector3.h"

namespace Framework::HostBindings {

using Engine::Transform;

void BindTransform(Bindings& bindings) {
  bindings.Class<Transform>()
      .Property("parent", &Transform::Parent)
      .Method("SetParent",
              [](Transform& self, Transform* parent, std::optional<bool> worldPositionStays) {
                // A script that leaves out worldPositionStays gets true; an explicit false is
                // kept.
                return self.SetParent(parent, worldPositionStays.value_or(true));
              },
              {"parent", "worldPositionStays"})
      .Property("childCount",
                [](const Transform& self) { return static_cast<std::int64_t>(self.ChildCount()); })
      .Method("GetChild",
              [](const Transform& self, std::int64_t index) -> Transform* {
                // The sign is tested before the cast, because -1 as a size_t would become the
                // largest possible index. A negative index gives a null child; others go to
                // GetChild as they are.
                return index < 0 ? nullptr : self.GetChild(static_cast<std::size_t>(index));
              },
              {"index"})
      .Method("Find", &Transform::Find, {"path"})
      .Method(
          "GetSiblingIndex",
          [](const Transform& self) { return static_cast<std::int64_t>(self.GetSiblingIndex()); })
      .Method("SetSiblingIndex",
              [](Transform& self, std::int64_t index) {
                // Negative values are clamped to 0, the first place, so -3 acts like 0 and does
                // not wrap to a huge unsigned index.
                self.SetSiblingIndex(index < 0 ? 0 : static_cast<std::size_t>(index));
              },
              {"index"})
      .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
      .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
      .Property(
          "position", [](const Transform& self) { return Vector3(self.Position()); },
          [](Transform& self, const Vector3& value) { self.SetPosition(value.ToGlm()); })
      .Property(
          "localPosition", [](const Transform& self) { return Vector3(self.LocalPosition()); },
          [](Transform& self, const Vector3& value) { self.SetLocalPosition(value.ToGlm()); })
      .Property(
          "eulerAngles", [](const Transform& self) { return Vector3(self.EulerAngles()); },
          [](Transform& self, const Vector3& value) { self.SetEulerAngles(value.ToGlm()); })
      .Property(
          "localEulerAngles",
          [](const Transform& self) { return Vector3(self.LocalEulerAngles()); },
          [](Transform& self, const Vector3& value) { self.SetLocalEulerAngles(value.ToGlm()); })
      .Property(
          "localScale", [](const Transform& self) { return Vector3(self.LocalScale()); },
          [](Transform& self, const Vector3& value) { self.SetLocalScale(value.ToGlm()); })
      .Property("lossyScale", [](const Transform& self) { return Vector3(self.LossyScale()); })
      .Property("forward", [](const Transform& self) { return Vector3(self.Forward()); })
      .Property("right", [](const Transform& self) { return Vector3(self.Right()); })
      .Property("up", [](const Transform& self) { return Vector3(self.Up()); })
      .Method("LookAt",
              [](Transform& self, const Vector3& worldPoint) { self.LookAt(worldPoint.ToGlm()); },
              {"worldPoint"});
}

}  // namespace Framework::HostBindings
