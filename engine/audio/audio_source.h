#pragma once
// Plays an audio clip on the current audio output. Sources play flat: the clip's channels go
// straight to the output's (a mono clip on both sides), at the source's volume, wherever the
// object stands; the shell has no positional sound.
//
//   auto source = object->AddComponent<AudioSource>();
//   source->SetClip(clip);
//   source->Play();
//
// A source plays only while it is enabled and its object is active; disabling it stops it, and
// enabling it again plays it when it plays on awake. Without an audio output nothing sounds and
// the source never counts as playing. Fields in scenes and templates: "clip" (asset name),
// "playOnAwake", "loop", "volume" (0 to 1).

#include <cstdint>
#include <memory>

#include "engine/scene/component_of.h"

namespace Engine {

template <class T>
class RecordFields;
class AudioClip;
class AudioVoice;

class AudioSource final : public ComponentOf<AudioSource> {
  ENGINE_OBJECT(AudioSource)

 public:
  AudioSource();
  // Copies the settings, not the playback.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& GetClip() const { return mClip; }
  // Stops what was playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool GetPlayOnAwake() const { return mPlayOnAwake; }
  void SetPlayOnAwake(bool playOnAwake) { mPlayOnAwake = playOnAwake; }
  bool GetLoop() const { return mLoop; }
  void SetLoop(bool loop);
  float GetVolume() const { return mVolume; }
  // Clamped to 0..1; a value that is not a number is refused (logged).
  void SetVolume(float volume);

  // From the start of the clip, or from the time set since it last stopped.
  void Play();
  void Pause();
  // Continues a paused source where it paused.
  void Resume();
  void Stop();
  bool IsPlaying() const;
  bool IsPaused() const;
  // Seconds into the clip; 0 when stopped. Setting it moves a playing or paused source, and
  // gives a stopped one the place its next Play starts from; it is kept within the clip.
  double GetTime() const;
  void SetTime(double seconds);

  static void Fields(RecordFields<AudioSource>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The voice on the current output with this clip attached; null when nothing can sound.
  AudioVoice* Voice();

  std::shared_ptr<AudioClip> mClip;
  bool mPlayOnAwake = true;
  bool mLoop = false;
  float mVolume = 1.0f;
  std::uint64_t mStartFrame = 0;
  std::unique_ptr<AudioVoice> mVoice;
};

}  // namespace Engine
