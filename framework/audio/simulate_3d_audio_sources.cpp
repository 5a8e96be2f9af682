/*
 * Fades a looping source by its distance from the point on the ground that the camera looks at,
 * not from the camera itself. Start finds the source and the main camera and holds both weakly.
 * UpdateVolume then works out the ground point, measures the flat distance to this object and
 * turns it into a volume through VolumeAt.
 */
#include "framework/audio/simulate_3d_audio_sources.h"

#include <glm/geometric.hpp>

#include "engine/assets/field_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(Framework::Simulate3DAudioSources, "Framework.Simulate3DAudioSources", Framework,
                .Base<Engine::Component>())
ENGINE_FIELDS(Framework::Simulate3DAudioSources)

namespace Framework {
namespace {

glm::vec3 Flat(glm::vec3 point) {
  point.y = 0.0f;
  return point;
}

}  // namespace

// Copies only the settings; the copy's source and camera stay empty until its own Start finds
// them.
Simulate3DAudioSources::Simulate3DAudioSources(const Simulate3DAudioSources& other)
    : Engine::ComponentOf<Simulate3DAudioSources>(other),
      m_MinDistance(other.m_MinDistance),
      m_MaxDistance(other.m_MaxDistance),
      m_MinVolume(other.m_MinVolume),
      m_MaxVolume(other.m_MaxVolume) {}

void Simulate3DAudioSources::Start() {
  if (auto source = GetSceneObject()->GetComponent<Engine::AudioSource>()) {
    source->SetPlayOnAwake(true);
    source->SetLoop(true);
    // Silent until the first UpdateVolume sets a volume for the real distance.
    source->SetVolume(0.0f);
    mAudioSource = source;
  }
  if (Engine::SceneManager* scenes = Engine::SceneManager::Current()) {
    mCamera = scenes->FindWithTag(Engine::Camera::kMainCameraTag);
  }
}

void Simulate3DAudioSources::UpdateVolume() {
  auto source = mAudioSource.lock();
  if (!source || !GetTransform()) return;
  const glm::vec3 ground = CameraGroundPoint(mCamera.lock().get());
  source->SetVolume(VolumeAt(glm::distance(ground, Flat(GetTransform()->Position()))));
}

float Simulate3DAudioSources::VolumeAt(float d) const {
  // The two tests catch every distance when both limits are equal, so the division below cannot be
  // by zero. With distances 5 to 25 and volumes 0 to 1, a distance of 10 gives 1 - 5 * 1 / 20 =
  // 0.75.
  if (d >= m_MaxDistance) return m_MinVolume;
  if (d <= m_MinDistance) return m_MaxVolume;
  return m_MaxVolume -
         (d - m_MinDistance) * (m_MaxVolume - m_MinVolume) / (m_MaxDistance - m_MinDistance);
}

glm::vec3 Simulate3DAudioSources::CameraGroundPoint(const Engine::SceneObject* camera) {
  if (!camera || camera->IsDestroyed()) return glm::vec3(0.0f);
  const Engine::Transform& transform = camera->GetTransform();
  const glm::vec3 position = transform.Position();
  const glm::vec3 forward = transform.Forward();
  // A level view never meets the ground, so the point below the camera is used.
  if (forward.y == 0.0f) return Flat(position);
  // Follows the view line to height 0: from (0, 10, 0) along (0.6, -0.8, 0) the factor is -12.5
  // and the point is (7.5, 0, 0).
  return Flat(position - (position.y / forward.y) * forward);
}

void Simulate3DAudioSources::Fields(Engine::RecordFields<Simulate3DAudioSources>& fields) {
  fields.Field("m_MinDistance", &Simulate3DAudioSources::m_MinDistance)
      .Field("m_MaxDistance", &Simulate3DAudioSources::m_MaxDistance)
      .Field("m_MinVolume", &Simulate3DAudioSources::m_MinVolume)
      .Field("m_MaxVolume", &Simulate3DAudioSources::m_MaxVolume);
}

}  // namespace Framework
