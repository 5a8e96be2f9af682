#pragma once
// Test support for sound: tones as 16-bit samples, encoded into WAV, Ogg Vorbis or FLAC files
// by libsndfile, and WAV files read back.

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/temp_folder.h"

namespace Engine::Testing {

struct Sound {
  int channels = 0;
  int rate = 0;
  std::vector<std::int16_t> samples;  // interleaved

  std::size_t Frames() const { return channels == 0 ? 0 : samples.size() / channels; }
  std::int16_t At(std::size_t frame, int channel) const {
    return samples[frame * channels + channel];
  }
  // The same sound starting on `value` on every channel, so that its first sample is heard.
  Sound WithFirstSample(std::int16_t value) && {
    for (int c = 0; c < channels; ++c) samples[c] = value;
    return std::move(*this);
  }
};

// A sine of `hertz` at `amplitude` (of full scale) on every channel; channel c is scaled by
// 1 / (c + 1), so that the channels can be told apart.
inline Sound Tone(int channels, int rate, std::size_t frames, double hertz, double amplitude) {
  Sound sound{channels, rate, {}};
  sound.samples.reserve(frames * channels);
  for (std::size_t i = 0; i < frames; ++i) {
    const double value = amplitude * std::sin(2 * std::numbers::pi * hertz * i / rate);
    for (int c = 0; c < channels; ++c) {
      sound.samples.push_back(static_cast<std::int16_t>(std::lround(32767 * value / (c + 1))));
    }
  }
  return sound;
}

// The file's bytes in `format` (SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_OGG |
// SF_FORMAT_VORBIS, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, ...).
inline std::string Encode(const Sound& sound, int format) {
  const TempFolder folder("sound");
  const std::filesystem::path path = folder / "sound";
  SF_INFO info{};
  info.channels = sound.channels;
  info.samplerate = sound.rate;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) throw std::runtime_error(std::string("sf_open: ") + sf_strerror(nullptr));
  // In pieces: the Vorbis encoder takes each write on the stack.
  constexpr std::size_t kPiece = 4096;
  for (std::size_t frame = 0; frame < sound.Frames(); frame += kPiece) {
    const std::size_t count = std::min(kPiece, sound.Frames() - frame);
    sf_writef_short(file, sound.samples.data() + frame * sound.channels,
                    static_cast<sf_count_t>(count));
  }
  sf_close(file);
  return ReadFile(path);
}

inline Sound ReadSound(const std::filesystem::path& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) throw std::runtime_error("cannot read " + path.string() + ": " + sf_strerror(nullptr));
  Sound sound{info.channels, info.samplerate, {}};
  sound.samples.resize(static_cast<std::size_t>(info.frames) * info.channels);
  sf_readf_short(file, sound.samples.data(), info.frames);
  sf_close(file);
  return sound;
}

}  // namespace Engine::Testing
