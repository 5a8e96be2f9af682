// TimerManager::Update over 100 000 active timers against a plain loop over 100 000 structs doing
// the same arithmetic and calling through a function pointer when an update is due. Each timer
// waits up to a second, then updates every `interval` ticks (the argument) and never ends; frames
// are 16 ticks, so the passes are steady: nothing is created, released or completed.
//   /100: each timer calls back every seventh frame, as most timers of a game do;
//   /1:   every timer calls back every frame, the worst case: the pass reads every timer's update
//         callback as well as its clock.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/peer_compare.h"
#include "engine/loop/runtime.h"
#include "framework/services/tick_manager.h"
#include "framework/services/timer_manager.h"

using Framework::TickManager;
using Framework::TimerManager;

namespace {

constexpr int kTimers = 100'000;

std::int64_t Delay(int i) {
  return i % 1000;
}

// Sets TickManager::DeltaTick to 16 for every pass that follows.
void StepSixteenTickFrame(Engine::Runtime& runtime) {
  runtime.Frame(0.016);
  TickManager::Init();
  TickManager::Update();
}

struct PlainTimer {
  std::int64_t elapsedTick = 0;
  std::int64_t delay = 0;
  std::int64_t updateInterval = 0;
  std::int64_t duration = 0;
  std::int64_t lastUpdateTick = 0;
  bool started = false;
  void (*onUpdate)(void* target, std::int64_t t) = nullptr;
  void* target = nullptr;
};

void CountOddTicks(void* target, std::int64_t t) {
  *static_cast<std::int64_t*>(target) += t & 1;
}

bool Advance(PlainTimer& timer, std::int64_t deltaTick) {
  timer.elapsedTick += deltaTick;
  const std::int64_t t = timer.elapsedTick - timer.delay;
  if (t < 0) return false;
  if (timer.updateInterval >= 1 &&
      (!timer.started || t - timer.lastUpdateTick >= timer.updateInterval)) {
    if (timer.onUpdate != nullptr) timer.onUpdate(timer.target, t);
    timer.lastUpdateTick = t;
  }
  timer.started = true;
  return timer.duration >= 1 && t >= timer.duration;
}

}  // namespace

static void BM_TimerManagerUpdate(benchmark::State& state) {
  const std::int64_t interval = state.range(0);
  Engine::Runtime runtime{1};
  StepSixteenTickFrame(runtime);
  std::int64_t odd = 0;
  for (int i = 0; i < kTimers; ++i) {
    TimerManager::CreateTimer(
        Delay(i), interval, [&odd](std::int64_t t) { odd += t & 1; }, 0, nullptr);
  }
  TimerManager::Update();  // activates them
  const auto before = Bench::AllocationCount();
  for (auto _ : state) {
    TimerManager::Update();
    benchmark::ClobberMemory();
  }
  state.counters["allocs/pass"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
  TimerManager::Destroy();
  benchmark::DoNotOptimize(odd);
}
BENCHMARK(BM_TimerManagerUpdate)->Arg(100)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_PlainTimerLoop(benchmark::State& state) {
  const std::int64_t interval = state.range(0);
  Engine::Runtime runtime{1};
  StepSixteenTickFrame(runtime);
  std::int64_t odd = 0;
  std::vector<PlainTimer> timers(kTimers);
  for (int i = 0; i < kTimers; ++i) {
    timers[i].delay = Delay(i);
    timers[i].updateInterval = interval;
    timers[i].onUpdate = CountOddTicks;
    timers[i].target = &odd;
  }
  std::vector<std::uint32_t> completed;
  for (auto _ : state) {
    const std::int64_t deltaTick = TickManager::DeltaTick();
    for (std::size_t i = 0; i < timers.size(); ++i) {
      if (Advance(timers[i], deltaTick)) completed.push_back(static_cast<std::uint32_t>(i));
    }
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(odd);
  benchmark::DoNotOptimize(completed.data());
}
BENCHMARK(BM_PlainTimerLoop)->Arg(100)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCH_PEER_NAMED("BM_TimerManagerUpdate/100", "BM_PlainTimerLoop/100", 2.0);
BENCH_PEER_NAMED("BM_TimerManagerUpdate/1", "BM_PlainTimerLoop/1", 2.5);

BENCH_PEER_MAIN()
