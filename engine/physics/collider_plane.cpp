/*
 * Builds a flat shape's plane from three transformed points and does the geometry on it. Of turns
 * away flattened transforms, so the other methods can divide by what it built.
 */
#include "engine/physics/detail/collider_plane.h"

#include <cmath>

#include "engine/scene/transform.h"

namespace Engine {

namespace {

constexpr float kTiny = 1e-12f;

}  // namespace

std::optional<ColliderPlane> ColliderPlane::Of(const Transform& transform) {
  ColliderPlane plane;
  plane.origin = transform.TransformPoint(glm::vec3(0.0f));
  // Subtracting the origin removes the translation; the axis keeps its scale as its length.
  plane.axisX = transform.TransformPoint(glm::vec3(1, 0, 0)) - plane.origin;
  plane.axisY = transform.TransformPoint(glm::vec3(0, 1, 0)) - plane.origin;
  const glm::vec3 normal = glm::cross(plane.axisX, plane.axisY);
  const float length = glm::length(normal);
  if (length < kTiny) return std::nullopt;
  plane.normal = normal / length;
  return plane;
}

std::optional<float> ColliderPlane::Intersect(const Ray& ray, float maxDistance) const {
  const float along = glm::dot(normal, ray.direction);
  if (std::abs(along) < kTiny) return std::nullopt;
  // The signs cancel, so either side can be hit: from z = -5 along +Z, a plane at z = 0 gives 5 /
  // 1 = 5.
  const float distance = glm::dot(origin - ray.origin, normal) / along;
  if (distance < 0 || distance > maxDistance) return std::nullopt;
  return distance;
}

glm::vec3 ColliderPlane::Project(const glm::vec3& point) const {
  return point - glm::dot(point - origin, normal) * normal;
}

glm::vec2 ColliderPlane::ToLocal(const glm::vec3& pointOnPlane) const {
  // Solves pointOnPlane - origin = x * axisX + y * axisY through the Gram matrix of the axes.
  const glm::vec3 offset = pointOnPlane - origin;
  const float xx = glm::dot(axisX, axisX);
  const float xy = glm::dot(axisX, axisY);
  const float yy = glm::dot(axisY, axisY);
  const float ox = glm::dot(offset, axisX);
  const float oy = glm::dot(offset, axisY);
  // Dividing by this undoes scale and skew. With axes (2, 0, 0) and (0, 1, 0), offset (1, 0.5, 0)
  // gives ox = 2, oy = 0.5 and determinant 4, so local (0.5, 0.5).
  const float determinant = xx * yy - xy * xy;
  return {(ox * yy - oy * xy) / determinant, (oy * xx - ox * xy) / determinant};
}

glm::vec3 ColliderPlane::NormalFacing(const glm::vec3& direction) const {
  return glm::dot(normal, direction) > 0 ? -normal : normal;
}

}  // namespace Engine
