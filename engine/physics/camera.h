#pragma once
// A view into the scene from its object's position and rotation (looking along the object's
// forward, +Z, with its up, +Y, up the screen), through a perspective of a vertical field of view
// or an orthographic box of a half height (the orthographic size). It covers the whole screen,
// whose size is the platform's (Platform::Current()). Screen points are pixels from the bottom
// left; their z, where it is given, is the distance in front of the camera. What the camera
// does not cover with the scene shows its background colour. A camera with a target texture
// paints into that texture instead, and its screen is the texture's size.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string>

#include "engine/assets/render_texture.h"
#include "engine/physics/ray.h"
#include "engine/scene/component_of.h"

namespace Engine {

template <class T>
class RecordFields;

class Camera final : public ComponentOf<Camera> {
  ENGINE_OBJECT(Camera)

 public:
  inline static const std::string kMainCameraTag = "MainCamera";

  Camera() = default;
  Camera(const Camera&) = default;

  // The first live camera on an object tagged kMainCameraTag, or null.
  static Camera* Main();
  // Live cameras in the order they went live.
  static std::span<Camera* const> AllCameras();

  bool IsOrthographic() const { return mOrthographic; }
  void SetOrthographic(bool orthographic) { mOrthographic = orthographic; }
  float GetFieldOfView() const { return mFieldOfView; }
  // Each setter refuses (false, logged) a value it cannot use: a field of view outside 0..180
  // degrees, an orthographic size that is not above 0, clip planes not with 0 < near < far.
  bool SetFieldOfView(float degrees);
  float GetOrthographicSize() const { return mOrthographicSize; }
  bool SetOrthographicSize(float size);
  float GetNearClipPlane() const { return mNearClipPlane; }
  float GetFarClipPlane() const { return mFarClipPlane; }
  bool SetClipPlanes(float nearPlane, float farPlane);

  const glm::vec4& GetBackgroundColor() const { return mBackgroundColor; }
  void SetBackgroundColor(const glm::vec4& color) { mBackgroundColor = color; }

  const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return mTargetTexture; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    mTargetTexture = std::move(texture);
  }

  glm::vec2 PixelSize() const;
  float Aspect() const;

  // From the screen point on the near plane, away from the camera.
  Ray ScreenPointToRay(glm::vec2 screenPoint) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;

  static void Fields(RecordFields<Camera>& fields);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A point in camera space (x right, y up, z forward) at `depth` in front, under a point of
  // normalised device coordinates (-1..1 across the screen).
  glm::vec3 ViewPoint(glm::vec2 deviceCoordinates, float depth) const;

  bool mOrthographic = false;
  float mFieldOfView = 60.0f;
  float mOrthographicSize = 5.0f;
  float mNearClipPlane = 0.3f;
  float mFarClipPlane = 1000.0f;
  glm::vec4 mBackgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  std::shared_ptr<RenderTexture> mTargetTexture;
};

}  // namespace Engine
