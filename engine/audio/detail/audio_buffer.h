#pragma once
// Internal to engine_audio: a clip's samples as an OpenAL buffer of one output. Always stereo, so
// that every source plays flat with its channels straight to the output's: a mono clip is
// uploaded with its one channel on both sides.

#include <AL/al.h>

#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/detail/audio_context.h"

namespace Engine {

class AudioBuffer {
 public:
  // Null, with a warning, when OpenAL refuses the buffer.
  static std::shared_ptr<AudioBuffer> Upload(std::shared_ptr<AudioContext> context,
                                             std::span<const std::int16_t> interleaved,
                                             std::uint32_t channels, std::uint32_t frequency);
  ~AudioBuffer();
  AudioBuffer(const AudioBuffer&) = delete;
  AudioBuffer& operator=(const AudioBuffer&) = delete;

  ALuint Id() const { return mId; }
  const std::shared_ptr<AudioContext>& Context() const { return mContext; }
  std::uint32_t Frequency() const { return mFrequency; }
  std::uint64_t Frames() const { return mFrames; }

 private:
  AudioBuffer(std::shared_ptr<AudioContext> context, ALuint id, std::uint32_t frequency,
              std::uint64_t frames);

  std::shared_ptr<AudioContext> mContext;
  ALuint mId;
  std::uint32_t mFrequency;
  std::uint64_t mFrames;
};

}  // namespace Engine
