/*
 * Converts between screen pixels and world space, for perspective and orthographic cameras, and
 * keeps the list of enabled cameras that Main searches. Both directions rest on ViewPoint, which
 * scales device coordinates from -1 to 1 to the visible extent at a depth, using the aspect of the
 * target texture or the screen. The setters refuse values the projection cannot use, and Awake
 * replaces such values when they came from a file.
 */
#include "engine/physics/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(Engine::Camera, "Engine.Camera", Engine, .Base<Engine::Component>())
ENGINE_FIELDS(Engine::Camera)

namespace Engine {

namespace {

constexpr float kTiny = 1e-6f;

// Holds plain pointers that own nothing; OnEnable adds a camera and OnDisable must take it out
// again.
std::vector<Camera*>& LiveCameras() {
  static std::vector<Camera*> sCameras;
  return sCameras;
}

bool Refuse(const std::string& call) {
  Console::LogWarning("Camera." + call + ": value out of range; kept the current one");
  return false;
}

}  // namespace

Camera* Camera::Main() {
  // The list is in order of enabling, so among several tagged cameras the one enabled earliest
  // wins.
  for (Camera* camera : LiveCameras()) {
    if (camera->GetSceneObject()->CompareTag(kMainCameraTag)) return camera;
  }
  return nullptr;
}

// The span looks straight into the live list; enabling or disabling a camera while walking it can
// invalidate it.
std::span<Camera* const> Camera::AllCameras() {
  return LiveCameras();
}

bool Camera::SetFieldOfView(float degrees) {
  // Written as a negated range so that NaN, which fails every comparison, is refused too. At 180
  // degrees the half angle is 90, where the tangent has no bound.
  if (!(degrees > 0 && degrees < 180)) {
    return Refuse("SetFieldOfView(" + std::to_string(degrees) + ")");
  }
  mFieldOfView = degrees;
  return true;
}

bool Camera::SetOrthographicSize(float size) {
  if (!(size > 0) || !std::isfinite(size)) {
    return Refuse("SetOrthographicSize(" + std::to_string(size) + ")");
  }
  mOrthographicSize = size;
  return true;
}

bool Camera::SetClipPlanes(float nearPlane, float farPlane) {
  // An infinite near plane already fails the comparison with the far one, so only the far plane
  // needs the finite check.
  if (!(nearPlane > 0 && nearPlane < farPlane) || !std::isfinite(farPlane)) {
    return Refuse("SetClipPlanes(" + std::to_string(nearPlane) + ", " + std::to_string(farPlane) +
                  ")");
  }
  mNearClipPlane = nearPlane;
  mFarClipPlane = farPlane;
  return true;
}

glm::vec2 Camera::PixelSize() const {
  if (mTargetTexture && mTargetTexture->GetWidth() > 0) {
    return {static_cast<float>(mTargetTexture->GetWidth()),
            static_cast<float>(mTargetTexture->GetHeight())};
  }
  const ScreenFacts& screen = Platform::Current().Facts().screen;
  return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

float Camera::Aspect() const {
  const glm::vec2 size = PixelSize();
  // A target without height gets a square aspect instead of a division by zero.
  return size.y > 0 ? size.x / size.y : 1.0f;
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
  // The ray starts on the near plane, not at the camera's position.
  const glm::vec3 origin = ScreenToWorldPoint({screenPoint, mNearClipPlane});
  const Transform* transform = GetTransform();
  if (mOrthographic) {
    return {origin, transform ? transform->Forward() : glm::vec3(0, 0, 1)};
  }
  // Perspective rays fan out from the camera, so the direction runs from its position through the
  // near-plane point; it is not normalised here.
  return {origin, origin - (transform ? transform->Position() : glm::vec3(0.0f))};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
  // Maps pixels to -1..1: in a target 800 wide, x = 600 gives 2 * 600 / 800 - 1 = 0.5. Pixel y = 0
  // maps to -1, the lower edge of the view.
  const glm::vec2 device = 2.0f * glm::vec2(screenPoint) / PixelSize() - 1.0f;
  const glm::vec3 view = ViewPoint(device, screenPoint.z);
  const Transform* transform = GetTransform();
  return transform ? transform->Position() + transform->Rotation() * view : view;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
  const Transform* transform = GetTransform();
  const glm::vec3 view =
      transform ? glm::inverse(transform->Rotation()) * (worldPoint - transform->Position())
                : worldPoint;
  // The view-space position of the corner (1, 1) is the half extent at that depth, and dividing by
  // it undoes ViewPoint. Behind a perspective camera the extent is negative and the result
  // mirrored, so callers need the returned z to tell.
  glm::vec2 halfExtent = ViewPoint({1.0f, 1.0f}, view.z);
  if (!mOrthographic && std::abs(view.z) < kTiny) {
    // At depth 0 the perspective extent is zero; a tiny depth of the same sign avoids dividing by
    // it.
    halfExtent = ViewPoint({1.0f, 1.0f}, std::copysign(kTiny, view.z));
  }
  const glm::vec2 device = glm::vec2(view) / halfExtent;
  return {(device + 1.0f) * 0.5f * PixelSize(), view.z};
}

void Camera::Fields(RecordFields<Camera>& fields) {
  fields.Field("orthographic", &Camera::mOrthographic)
      .Field("fieldOfView", &Camera::mFieldOfView)
      .Field("orthographicSize", &Camera::mOrthographicSize)
      .Field("nearClipPlane", &Camera::mNearClipPlane)
      .Field("farClipPlane", &Camera::mFarClipPlane)
      .Field("backgroundColor", &Camera::mBackgroundColor)
      .Field("targetTexture", &Camera::mTargetTexture);
}

// A file's values do not pass the setters; those the projection cannot use fall back to the
// defaults (logged).
void Camera::Awake() {
  // Supplies the defaults from the member initializers. Only OnEnable lists a camera, so this
  // local one stays out of LiveCameras().
  const Camera defaults;
  bool replaced = false;
  if (!(mFieldOfView > 0 && mFieldOfView < 180)) {
    mFieldOfView = defaults.mFieldOfView;
    replaced = true;
  }
  if (!(mOrthographicSize > 0) || !std::isfinite(mOrthographicSize)) {
    mOrthographicSize = defaults.mOrthographicSize;
    replaced = true;
  }
  if (!(mNearClipPlane > 0 && mNearClipPlane < mFarClipPlane) || !std::isfinite(mFarClipPlane)) {
    // Both planes are replaced together, since one default beside a value from the file could
    // still break near < far.
    mNearClipPlane = defaults.mNearClipPlane;
    mFarClipPlane = defaults.mFarClipPlane;
    replaced = true;
  }
  if (replaced) {
    Console::LogWarning("Camera on \"" + GetSceneObject()->GetName() +
                        "\": a projection value out of range was replaced by its default");
  }
}

void Camera::OnEnable() {
  LiveCameras().push_back(this);
}

void Camera::OnDisable() {
  std::erase(LiveCameras(), this);
}

glm::vec3 Camera::ViewPoint(glm::vec2 deviceCoordinates, float depth) const {
  const float aspect = Aspect();
  if (mOrthographic) {
    // The orthographic size is half the visible height and does not change with depth.
    return {deviceCoordinates.x * mOrthographicSize * aspect,
            deviceCoordinates.y * mOrthographicSize, depth};
  }
  // With a field of view of 60 degrees and depth 10, the half height is tan(30°) * 10, about 5.77.
  const float halfHeight = std::tan(glm::radians(mFieldOfView) / 2) * depth;
  return {deviceCoordinates.x * halfHeight * aspect, deviceCoordinates.y * halfHeight, depth};
}

}  // namespace Engine
