#pragma once
// Internal: the length and layout of a WAV or Ogg Vorbis file, read from its headers without
// decoding any sound.

#include <cstdint>
#include <span>

#include "engine/assets/audio_clip.h"
#include "engine/assets/field_read_context.h"

namespace Engine {

struct AudioHeader {
  AudioClip::Encoding encoding = AudioClip::Encoding::Wav;
  std::uint32_t channels = 0;
  std::uint32_t frequency = 0;  // samples per second
  std::uint64_t samples = 0;    // per channel

  // Either format, told apart by its first bytes; fails through `context`.
  static AudioHeader Read(std::span<const std::uint8_t> bytes, const FieldReadContext& context);
  static AudioHeader ReadWav(std::span<const std::uint8_t> bytes, const FieldReadContext& context);
  static AudioHeader ReadOgg(std::span<const std::uint8_t> bytes, const FieldReadContext& context);
};

}  // namespace Engine
