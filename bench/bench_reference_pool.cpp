// ReferencePool acquire plus release of a pooled event against creating and dropping the same
// object with std::make_shared.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/allocation_counter.h"
#include "bench/support/peer_compare.h"
#include "framework/services/reference_pool.h"
#include "framework/services/show_tips.h"

using Framework::ReferencePool;
using ShowTips = Framework::Event::ShowTips;

namespace {

// Reads the counter at the moment of the call, so it has to run right after the timed loop, before
// other work can allocate. Both pool benchmarks share it and pass a snapshot taken after their
// setup.
void CountAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/op"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
}

}  // namespace

static void BM_PoolAcquireRelease(benchmark::State& state) {
  // Added before the snapshot, so that filling the pool does not count towards allocs/op.
  ReferencePool::Add<ShowTips>(1);
  auto before = Bench::AllocationCount();
  for (auto _ : state) {
    auto tips = ReferencePool::Acquire<ShowTips>();
    benchmark::DoNotOptimize(tips.get());
    // The handle is moved back inside the loop, so no iteration holds more than one object.
    ReferencePool::Release(std::move(tips));
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_PoolAcquireRelease);

static void BM_PoolAcquireReleaseByType(benchmark::State& state) {
  const Engine::TypeInfo& type = ShowTips::StaticType();
  ReferencePool::Add(type, 1);
  auto before = Bench::AllocationCount();
  for (auto _ : state) {
    auto tips = ReferencePool::Acquire(type);
    benchmark::DoNotOptimize(tips.get());
    ReferencePool::Release(std::move(tips));
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_PoolAcquireReleaseByType);

static void BM_MakeSharedDrop(benchmark::State& state) {
  for (auto _ : state) {
    // Goes out of scope at the end of each iteration, so the destruction and the free are timed
    // too.
    auto tips = std::make_shared<ShowTips>();
    benchmark::DoNotOptimize(tips.get());
  }
}
BENCHMARK(BM_MakeSharedDrop);

// Pairs the template form only; the by-type variant has no peer entry.
BENCH_PEER(BM_PoolAcquireRelease, BM_MakeSharedDrop, 0.5);
BENCH_PEER_MAIN()
