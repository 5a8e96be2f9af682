// Decoding a 3-minute stereo Ogg Vorbis clip, 44.1 kHz, whole into memory as a clip asset loads,
// against sndfile-convert turning the same file into a 16-bit WAV file in the same run (a
// process of its own, as a build step would run it). Target: at most 1.2 times the peer.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "bench/support/peer_compare.h"
#include "engine/assets/asset_kind.h"
#include "engine/audio/audio_clip.h"
#include "engine/testing/sound_files.h"
#include "engine/testing/temp_folder.h"

extern char** environ;

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 180;

// Music-like content: a few chords of sines with a little noise, so the encoder has work.
Engine::Testing::Sound Music() {
  Engine::Testing::Sound sound{2, kRate, {}};
  const std::size_t frames = static_cast<std::size_t>(kSeconds) * kRate;
  sound.samples.reserve(frames * 2);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> noise(-0.02, 0.02);
  const double chords[4][3] = {
      {261.6, 329.6, 392.0}, {349.2, 440.0, 523.3}, {392.0, 493.9, 587.3}, {261.6, 329.6, 392.0}};
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const auto& chord = chords[(i / (2 * kRate)) % 4];
    double value = 0;
    for (double hertz : chord) value += 0.2 * std::sin(2 * std::numbers::pi * hertz * t);
    sound.samples.push_back(static_cast<std::int16_t>(32767 * (value + noise(random))));
    sound.samples.push_back(static_cast<std::int16_t>(32767 * (0.8 * value + noise(random))));
  }
  return sound;
}

struct Clip {
  Engine::Testing::TempFolder folder{"bench_audio"};
  std::string bytes;
  Clip() {
    bytes = Engine::Testing::Encode(Music(), SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    Engine::Testing::WriteFile(folder / "music.ogg", bytes);
  }
};

const Clip& TheClip() {
  static const Clip sClip;
  return sClip;
}

int Convert(const Clip& clip) {
  const std::string in = (clip.folder / "music.ogg").string();
  const std::string out = (clip.folder / "music.wav").string();
  std::vector<std::string> args = {"sndfile-convert", "-pcm16", in, out};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, "sndfile-convert", nullptr, nullptr, argv.data(), environ) != 0) {
    return -1;
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

static void BM_DecodeOggClip3Min(benchmark::State& state) {
  const Clip& clip = TheClip();
  const Engine::AssetEntry entry{
      "music.audio",
      "bench.bundle",
      {reinterpret_cast<const std::uint8_t*>(clip.bytes.data()), clip.bytes.size()}};
  for (auto _ : state) {
    Engine::DecodedAsset decoded = Engine::AudioClip::Decode(entry);
    benchmark::DoNotOptimize(decoded.asset);
  }
  state.counters["MB_ogg"] = static_cast<double>(clip.bytes.size()) / 1e6;
}
BENCHMARK(BM_DecodeOggClip3Min)->Unit(benchmark::kMillisecond)->MinTime(3.0);

static void BM_SndfileConvert3Min(benchmark::State& state) {
  const Clip& clip = TheClip();
  for (auto _ : state) {
    if (Convert(clip) != 0) {
      state.SkipWithError("sndfile-convert failed (scripts/bootstrap installs sndfile-programs)");
      return;
    }
  }
}
BENCHMARK(BM_SndfileConvert3Min)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

BENCH_PEER(BM_DecodeOggClip3Min / min_time : 3.000,
           BM_SndfileConvert3Min / min_time : 3.000 / real_time, 1.2);

BENCH_PEER_MAIN()
