// Mixing 32 looping voices of 44.1 kHz stereo through OpenAL Soft's loopback device, frame by
// frame at 30 frames per second as the shell's audio output does, for 60 s of game time. The
// peer is real time itself: 60 s per iteration, so the target ratio of 1/200 means "at least 200
// times faster than real time".
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "bench/support/peer_compare.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/loop/runtime.h"
#include "engine/scene/scene_object.h"

namespace {

constexpr int kVoices = 32;
constexpr std::uint32_t kRate = 44100;
constexpr double kGameSeconds = 60;
constexpr int kFps = 30;

// Five seconds of two detuned sines, different for each voice.
std::shared_ptr<Engine::AudioClip> VoiceClip(int voice) {
  const std::size_t frames = 5 * kRate;
  std::vector<std::int16_t> samples;
  samples.reserve(frames * 2);
  const double hertz = 110.0 * (1 + voice * 0.07);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    samples.push_back(static_cast<std::int16_t>(800 * std::sin(2 * std::numbers::pi * hertz * t)));
    samples.push_back(
        static_cast<std::int16_t>(800 * std::sin(2 * std::numbers::pi * hertz * 1.01 * t)));
  }
  return Engine::AudioClip::Create(2, kRate, std::move(samples));
}

}  // namespace

static void BM_Mix32StereoVoicesFor60s(benchmark::State& state) {
  Engine::Runtime runtime(1);
  auto output = Engine::AudioOutput::Open({Engine::AudioOutputMode::Silent, {}, kRate});
  if (!output) {
    state.SkipWithError(output.Error().Message().c_str());
    return;
  }
  std::vector<std::shared_ptr<Engine::AudioSource>> sources;
  for (int voice = 0; voice < kVoices; ++voice) {
    auto source = Engine::SceneObject::Create("voice")->AddComponent<Engine::AudioSource>();
    source->SetClip(VoiceClip(voice));
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    sources.push_back(std::move(source));
  }
  const int frames = static_cast<int>(kGameSeconds * kFps);
  double offset = 0;
  for (auto _ : state) {
    for (int frame = 1; frame <= frames; ++frame) {
      (*output)->RenderUntil(offset + static_cast<double>(frame) / kFps);
    }
    offset += kGameSeconds;
  }
  state.counters["voices"] = kVoices;
  // Game seconds mixed per second: how many times faster than real time.
  state.counters["x_real_time"] = benchmark::Counter(
      kGameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>((*output)->RenderedFrames()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mix32StereoVoicesFor60s)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_RealTime60s(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(kGameSeconds);
}
BENCHMARK(BM_RealTime60s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

BENCH_PEER(BM_Mix32StereoVoicesFor60s / min_time : 2.000,
           BM_RealTime60s / iterations : 1 / manual_time, 1.0 / 200);

BENCH_PEER_MAIN()
