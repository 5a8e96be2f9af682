#pragma once
// An audio clip ("audio"): a WAV or Ogg Vorbis file kept undecoded, with its length, channels and
// frequency read from its headers.

#include <cstdint>

#include "engine/assets/asset.h"
#include "engine/assets/asset_kind.h"
#include "engine/core/value.h"

namespace Engine {

class AudioClip final : public Asset {
  ENGINE_OBJECT(AudioClip)

 public:
  enum class Encoding { Wav, OggVorbis };

  AudioClip() = default;

  Encoding GetEncoding() const { return mEncoding; }
  // Seconds.
  double GetLength() const {
    return mFrequency == 0 ? 0.0 : static_cast<double>(mSamples) / mFrequency;
  }
  std::uint32_t GetChannels() const { return mChannels; }
  std::uint32_t GetFrequency() const { return mFrequency; }
  std::uint64_t GetSamples() const { return mSamples; }  // per channel
  // The file; empty once destroyed.
  const Bytes& GetFileBytes() const { return mFile; }

  static DecodedAsset Decode(const AssetEntry& entry);

 protected:
  void ReleaseContent() override { Bytes().swap(mFile); }

 private:
  Encoding mEncoding = Encoding::Wav;
  std::uint32_t mChannels = 0;
  std::uint32_t mFrequency = 0;
  std::uint64_t mSamples = 0;
  Bytes mFile;
};

}  // namespace Engine
