/*
 * Builds a clip by reading its format and length from the header and keeping the file's bytes
 * undecoded.
 */
#include "engine/assets/audio_clip.h"

#include "engine/assets/audio_header.h"

ENGINE_REGISTER(Engine::AudioClip, "Engine.AudioClip", Engine, .Base<Engine::Asset>())

namespace Engine {

DecodedAsset AudioClip::Decode(const AssetEntry& entry) {
  const AudioHeader header = AudioHeader::Read(entry.bytes, FieldReadContext(entry.Describe()));
  auto clip = std::make_shared<AudioClip>();
  clip->mEncoding = header.encoding;
  clip->mChannels = header.channels;
  clip->mFrequency = header.frequency;
  clip->mSamples = header.samples;
  // The entry only views its bytes, so the clip takes its own copy.
  clip->mFile.assign(entry.bytes.begin(), entry.bytes.end());
  return {clip, {}, {}};
}

}  // namespace Engine
