// EventCenter firing a pooled event to 8 subscribers (taking the event from the pool, delivering
// it and giving it back) against a plain loop over 8 std::functions handed the same event. The
// pool's share of a fire is measured on its own beside them.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/peer_compare.h"
#include "framework/services/event_center.h"
#include "framework/services/event_pool.h"

namespace BenchEvents {

class Tick : public Framework::BaseEvent {
  ENGINE_OBJECT(Tick)
 public:
  static std::shared_ptr<Tick> Create(long value) {
    auto e = Framework::EventPool::Acquire<Tick>();
    e->value = value;
    return e;
  }
  void Clear() override { value = 0; }

  long value = 0;
};

}  // namespace BenchEvents

ENGINE_REGISTER(BenchEvents::Tick, "BenchEvents.Tick", Framework, .Base<Framework::BaseEvent>())

using BenchEvents::Tick;
using Framework::BaseEvent;
using Framework::EventCenter;

namespace {

constexpr int kSubscribers = 8;

}  // namespace

static void BM_EventCenterFire8(benchmark::State& state) {
  long total = 0;
  std::vector<Framework::EventCallback> callbacks;
  for (int i = 0; i < kSubscribers; ++i) {
    callbacks.emplace_back([&total](BaseEvent& e) { total += static_cast<Tick&>(e).value; });
    EventCenter::Subscribe<Tick>(callbacks.back());
  }
  EventCenter::Fire(Tick::Create(1));  // warms the pool
  auto before = Bench::AllocationCount();
  for (auto _ : state) {
    EventCenter::Fire(Tick::Create(1));
    benchmark::ClobberMemory();
  }
  state.counters["allocs/fire"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
  for (const auto& callback : callbacks) EventCenter::Unsubscribe<Tick>(callback);
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_EventCenterFire8);

static void BM_StdFunctionLoop8(benchmark::State& state) {
  long total = 0;
  std::vector<std::function<void(BaseEvent&)>> callbacks;
  for (int i = 0; i < kSubscribers; ++i) {
    callbacks.emplace_back([&total](BaseEvent& e) { total += static_cast<Tick&>(e).value; });
  }
  Tick e;
  e.value = 1;
  for (auto _ : state) {
    for (const auto& callback : callbacks) callback(e);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_StdFunctionLoop8);

// The pool's share of a fire: taking the event and giving it back, without delivering it.
static void BM_EventPoolRoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    auto e = Tick::Create(1);
    Framework::EventPool::Release(e);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EventPoolRoundTrip);

BENCH_PEER(BM_EventCenterFire8, BM_StdFunctionLoop8, 1.5);
BENCH_PEER_MAIN()
