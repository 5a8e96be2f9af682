#pragma once
// One playing item of AudioManager: a pooled object that owns a scene object with an audio
// source, named after its clip. The clip is requested from the resource manager by Init; Play
// may come first, and playback then starts when the clip arrives. Finished is told by elapsed
// framework time (the clip's length + 100 ms), not by the source.
//
// Main thread only.

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

#include "engine/core/object.h"
#include "engine/scene/scene_object.h"
#include "framework/async/async_op_ref.h"
#include "framework/services/i_reference.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace Engine

namespace Framework {

class Audio final : public Engine::Object, public IReference {
  ENGINE_OBJECT(Audio)

 public:
  // 1 for the music; 0 when cleared.
  std::uint32_t Id() const { return mId; }

  // Names the object `resName`, puts it under `parent` keeping its local placement and asks for
  // the clip.
  void Init(std::uint32_t id, std::string_view resName, Engine::Transform* parent);
  // The same, then places the object at `localPosition`.
  void Init(std::uint32_t id, std::string_view resName, Engine::Transform* parent,
            const glm::vec3& localPosition);

  void Play(bool loop);
  void Stop();
  void Pause();
  void Resume();
  void SetVolume(float volume);
  // True when the sound has finished: not looping and either not playing (stopped, paused,
  // never started) or played longer than its duration.
  bool Update();
  void Clear() override;

  const std::shared_ptr<Engine::SceneObject>& GameObject() const { return mGameObject; }
  Engine::AudioSource* Source() const { return mAudioSource.get(); }
  const std::shared_ptr<Engine::AudioClip>& Clip() const { return mAudioClip; }
  bool Playing() const { return mPlaying; }
  bool Loading() const { return mLoading; }
  float Volume() const { return mVolume; }
  std::int64_t Duration() const { return mDuration; }
  std::int64_t ElapsedTick() const { return mElapsedTick; }

 private:
  void OnClipArrived();
  void StartPlayback();

  std::uint32_t mId = 0;
  std::shared_ptr<Engine::SceneObject> mGameObject;
  Engine::Transform* mTransform = nullptr;
  std::shared_ptr<Engine::AudioSource> mAudioSource;
  std::shared_ptr<Engine::AudioClip> mAudioClip;
  AsyncOpRef mRefAudioClip;
  bool mPlaying = false;
  bool mLoop = false;
  float mVolume = 1.0f;
  std::int64_t mDuration = 0;
  std::int64_t mElapsedTick = 0;
  bool mLoading = false;
  // Raised by Clear, so that a clip arriving for an earlier use of the object is ignored.
  std::uint64_t mUse = 0;
};

}  // namespace Framework
