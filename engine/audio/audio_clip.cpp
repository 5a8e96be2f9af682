/*
 * Builds clips from decoded sound files or from samples in memory, and hands out their copy on an
 * audio output. Decode goes through Create, and BufferOn uploads the samples when a source first
 * needs them.
 */
#include "engine/audio/audio_clip.h"

#include "engine/assets/asset_kinds.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/detail/audio_buffer.h"
#include "engine/audio/detail/sound_file.h"

ENGINE_REGISTER(Engine::AudioClip, "Engine.AudioClip", Engine, .Base<Engine::Asset>())

ENGINE_REGISTRATION(AudioClipKind) {
  Engine::AssetKinds::Register("audio", &Engine::AudioClip::Decode);
}

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::uint32_t channels, std::uint32_t frequency,
                                             std::vector<std::int16_t> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->mChannels = channels;
  clip->mFrequency = frequency;
  clip->mData = std::move(samples);
  return clip;
}

DecodedAsset AudioClip::Decode(const AssetEntry& entry) {
  SoundFile sound = SoundFile::Decode(entry.bytes, entry.Describe());
  auto clip = Create(sound.channels, sound.frequency, std::move(sound.samples));
  clip->mEncoding = sound.encoding;
  return {clip, {}, {}};
}

std::shared_ptr<AudioBuffer> AudioClip::BufferOn(AudioOutput& output) {
  if (IsDestroyed()) return nullptr;
  // A buffer belongs to one context, so a new output needs a new upload; voices that share the old
  // buffer keep it alive.
  if (!mBuffer || mBuffer->Context() != output.Context()) {
    mBuffer = AudioBuffer::Upload(output.Context(), mData, mChannels, mFrequency);
  }
  return mBuffer;
}

void AudioClip::ReleaseContent() {
  // Swapping with an empty vector frees the memory, where clear() would keep the capacity.
  std::vector<std::int16_t>().swap(mData);
  mBuffer.reset();
}

}  // namespace Engine
