#pragma once
// Internal to engine_audio: a sound file in memory decoded whole by libsndfile. WAV (also
// WAVE_FORMAT_EXTENSIBLE), Ogg Vorbis and FLAC are taken, with one or two channels.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Engine {

struct SoundFile {
  AudioClip::Encoding encoding = AudioClip::Encoding::Wav;
  std::uint32_t channels = 0;
  std::uint32_t frequency = 0;
  std::vector<std::int16_t> samples;  // interleaved

  // Throws AssetFormatError "<where>: <reason>" for a file that does not decode to its end.
  static SoundFile Decode(std::span<const std::uint8_t> bytes, const std::string& where);
};

}  // namespace Engine
