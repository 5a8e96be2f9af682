/*
 * Copies 16-bit samples into an OpenAL buffer and ties that buffer's life to a shared object.
 * Upload checks the format, widens mono to stereo and returns null with a warning when the clip
 * cannot be played. The buffer shares its AudioContext, whose open flag tells the destructor
 * whether the id still exists.
 */
#include "engine/audio/detail/audio_buffer.h"

#include <limits>
#include <vector>

#include "engine/core/console.h"

namespace Engine {

std::shared_ptr<AudioBuffer> AudioBuffer::Upload(std::shared_ptr<AudioContext> context,
                                                 std::span<const std::int16_t> interleaved,
                                                 std::uint32_t channels, std::uint32_t frequency) {
  // Counted before mono is widened, so it stays per channel: 6 stereo values are 3 frames, and 6
  // mono values are 6.
  const std::uint64_t frames = channels == 0 ? 0 : interleaved.size() / channels;
  std::vector<std::int16_t> stereo;
  std::span<const std::int16_t> data = interleaved;
  // Each mono sample is written twice, so {5, -3} becomes {5, 5, -3, -3} and the upload below
  // needs only the stereo format.
  if (channels == 1) {
    stereo.reserve(interleaved.size() * 2);
    for (std::int16_t sample : interleaved) stereo.insert(stereo.end(), {sample, sample});
    data = stereo;
  }
  const std::uint64_t bytes = data.size_bytes();
  if (channels == 0 || channels > 2 || bytes > std::numeric_limits<ALsizei>::max() ||
      frequency > static_cast<std::uint32_t>(std::numeric_limits<ALsizei>::max())) {
    Console::LogWarning("audio: a clip of " + std::to_string(channels) + " channels and " +
                        std::to_string(bytes) + " bytes cannot be played");
    return nullptr;
  }
  const ContextScope scope(*context);
  // Clears an error left by earlier calls, which the check below would otherwise blame on this
  // clip.
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, AL_FORMAT_STEREO16, data.data(), static_cast<ALsizei>(bytes),
               static_cast<ALsizei>(frequency));
  if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    Console::LogWarning("audio: OpenAL refused a clip's samples (error " + std::to_string(error) +
                        ")");
    return nullptr;
  }
  return std::shared_ptr<AudioBuffer>(new AudioBuffer(std::move(context), id, frequency, frames));
}

AudioBuffer::AudioBuffer(std::shared_ptr<AudioContext> context, ALuint id, std::uint32_t frequency,
                         std::uint64_t frames)
    : mContext(std::move(context)), mId(id), mFrequency(frequency), mFrames(frames) {}

AudioBuffer::~AudioBuffer() {
  // The output destroys its context when it closes, and the buffer may outlive it.
  if (!mContext->open) return;
  const ContextScope scope(*mContext);
  alDeleteBuffers(1, &mId);
}

}  // namespace Engine
