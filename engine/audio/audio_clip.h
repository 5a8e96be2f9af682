#pragma once
// An audio clip ("audio"): a WAV, Ogg Vorbis or FLAC file decoded whole, when it loads, into
// 16-bit samples, mono or stereo. Its length, channels and rate are those of the decoded stream.
// A file that does not decode to the end fails the load.
//
// The samples go to the audio output the first time a source plays the clip; that copy lives as
// long as a source or the clip needs it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/asset_kind.h"

namespace Engine {

class AudioBuffer;
class AudioOutput;

class AudioClip final : public Asset {
  ENGINE_OBJECT(AudioClip)

 public:
  enum class Encoding { Wav, OggVorbis, Flac };

  // Mono and stereo only; longer than this many bytes of decoded samples is refused.
  static constexpr std::uint32_t kMaxChannels = 2;
  static constexpr std::uint64_t kMaxDecodedBytes = std::uint64_t{256} << 20;

  AudioClip() = default;

  // A clip made in memory from interleaved samples (tests, generated sounds).
  static std::shared_ptr<AudioClip> Create(std::uint32_t channels, std::uint32_t frequency,
                                           std::vector<std::int16_t> samples);

  Encoding GetEncoding() const { return mEncoding; }
  // Seconds.
  double GetLength() const {
    return mFrequency == 0 ? 0.0 : static_cast<double>(GetSamples()) / mFrequency;
  }
  std::uint32_t GetChannels() const { return mChannels; }
  std::uint32_t GetFrequency() const { return mFrequency; }
  // Per channel.
  std::uint64_t GetSamples() const { return mChannels == 0 ? 0 : mData.size() / mChannels; }
  // Interleaved; empty once destroyed.
  const std::vector<std::int16_t>& GetData() const { return mData; }

  // The clip's samples on `output`, uploaded on first use; null once destroyed. Main thread.
  std::shared_ptr<AudioBuffer> BufferOn(AudioOutput& output);

  // Throws AssetFormatError naming the entry when the file does not decode.
  static DecodedAsset Decode(const AssetEntry& entry);

 protected:
  void ReleaseContent() override;

 private:
  Encoding mEncoding = Encoding::Wav;
  std::uint32_t mChannels = 0;
  std::uint32_t mFrequency = 0;
  std::vector<std::int16_t> mData;
  std::shared_ptr<AudioBuffer> mBuffer;
};

}  // namespace Engine
