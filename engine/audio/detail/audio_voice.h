#pragma once
// Internal to engine_audio: one OpenAL source, flat (relative to the listener, at its place, the
// buffer's channels straight to the output's). It holds the buffer it plays, so that a clip
// destroyed while it sounds frees its samples only after the voice lets go.

#include <AL/al.h>

#include <cstdint>
#include <memory>

#include "engine/audio/detail/audio_buffer.h"
#include "engine/audio/detail/audio_context.h"

namespace Engine {

class AudioVoice {
 public:
  enum class State { Stopped, Playing, Paused };

  // Null, with a warning, when the output has no voice left.
  static std::unique_ptr<AudioVoice> Create(std::shared_ptr<AudioContext> context);
  ~AudioVoice();
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  const std::shared_ptr<AudioContext>& Context() const { return mContext; }
  const std::shared_ptr<AudioBuffer>& Buffer() const { return mBuffer; }
  // Stops, then plays `buffer` from now on (none: silence).
  void Attach(std::shared_ptr<AudioBuffer> buffer);

  // From `frame` of the buffer.
  void Play(std::uint64_t frame);
  void Pause();
  void Resume();
  void Stop();
  void SetGain(float gain);
  void SetLooping(bool looping);
  State GetState() const;
  // The frame of the buffer playing now; 0 when stopped.
  std::uint64_t Frame() const;
  void Seek(std::uint64_t frame);

 private:
  AudioVoice(std::shared_ptr<AudioContext> context, ALuint id);

  std::shared_ptr<AudioContext> mContext;
  ALuint mId;
  std::shared_ptr<AudioBuffer> mBuffer;
};

}  // namespace Engine
