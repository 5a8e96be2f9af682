#pragma once
// Stands in for distance attenuation on a flat source: UpdateVolume sets the volume of the
// audio source on its object from the distance, on the ground plane, between the object and the
// point the main camera looks at. It does not call UpdateVolume by itself; events set up on the
// object do. When it starts, the source is set to play on awake, loop and volume 0. Fields
// "m_MinDistance" (1), "m_MaxDistance" (100), "m_MinVolume" (0), "m_MaxVolume" (1).

#include <glm/vec3.hpp>
#include <memory>

#include "engine/scene/component_of.h"

namespace Engine {
template <class T>
class RecordFields;
class AudioSource;
class SceneObject;
}  // namespace Engine

namespace Framework {

class Simulate3DAudioSources final : public Engine::ComponentOf<Simulate3DAudioSources> {
  ENGINE_OBJECT(Simulate3DAudioSources)

 public:
  Simulate3DAudioSources() = default;
  Simulate3DAudioSources(const Simulate3DAudioSources& other);

  float m_MinDistance = 1.0f;
  float m_MaxDistance = 100.0f;
  float m_MinVolume = 0.0f;
  float m_MaxVolume = 1.0f;

  void UpdateVolume();
  // The volume at distance `d` on the ground.
  float VolumeAt(float d) const;
  // Where the camera's line of sight meets the ground plane; the origin without a camera.
  static glm::vec3 CameraGroundPoint(const Engine::SceneObject* camera);

  static void Fields(Engine::RecordFields<Simulate3DAudioSources>& fields);

 protected:
  void Start() override;

 private:
  std::weak_ptr<Engine::AudioSource> mAudioSource;
  std::weak_ptr<Engine::SceneObject> mCamera;
};

}  // namespace Framework
