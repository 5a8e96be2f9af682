// Invoking an Engine::Delegate against the same std::function, and a MulticastDelegate of 8
// against a plain loop over 8 std::functions. A single call takes about a nanosecond, so the
// single-call benchmarks make kCallsPerIteration calls per iteration: the loop's own cost and the
// timer's resolution then stay out of the ratio.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/peer_compare.h"
#include "engine/core/delegate.h"
#include "engine/core/multicast_delegate.h"

namespace {

struct Accumulator {
  long total = 0;
  void Add(int x) { total += x; }
};

constexpr int kCallsPerIteration = 64;

// Shared by the four single-call benchmarks, so that only the type of the callable differs between
// them. The clobber after each call makes the compiler write the total back to memory, so it
// cannot fold the 64 calls into one addition. Items are calls: 1000 iterations count as 64 000.
template <typename Callable>
void CallRepeatedly(benchmark::State& state, const Callable& callable) {
  for (auto _ : state) {
    for (int i = 0; i < kCallsPerIteration; ++i) {
      callable(1);
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * kCallsPerIteration);
}

}  // namespace

static void BM_DelegateLambda(benchmark::State& state) {
  long total = 0;
  Engine::Delegate<void(int)> delegate([&total](int x) { total += x; });
  // Makes the compiler assume the delegate may have been changed, so it cannot see which lambda is
  // inside and inline it into the loop. The peer gets the same treatment.
  benchmark::DoNotOptimize(delegate);
  CallRepeatedly(state, delegate);
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_DelegateLambda);

static void BM_StdFunctionLambda(benchmark::State& state) {
  long total = 0;
  std::function<void(int)> function([&total](int x) { total += x; });
  benchmark::DoNotOptimize(function);
  CallRepeatedly(state, function);
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_StdFunctionLambda);

static void BM_DelegateMember(benchmark::State& state) {
  Accumulator accumulator;
  // Both member benchmarks hold a pointer to a local accumulator, which therefore has to outlive
  // the callable.
  auto delegate = Engine::Delegate<void(int)>::Bind(&accumulator, &Accumulator::Add);
  benchmark::DoNotOptimize(delegate);
  CallRepeatedly(state, delegate);
  benchmark::DoNotOptimize(accumulator.total);
}
BENCHMARK(BM_DelegateMember);

static void BM_StdFunctionMember(benchmark::State& state) {
  Accumulator accumulator;
  // Binding the object first leaves a callable that takes just the int, so function(1) ends in
  // accumulator.Add(1).
  std::function<void(int)> function = std::bind_front(&Accumulator::Add, &accumulator);
  benchmark::DoNotOptimize(function);
  CallRepeatedly(state, function);
  benchmark::DoNotOptimize(accumulator.total);
}
BENCHMARK(BM_StdFunctionMember);

static void BM_Multicast8(benchmark::State& state) {
  long total = 0;
  Engine::MulticastDelegate<void(int)> list;
  for (int i = 0; i < 8; ++i) list.Add([&total](int x) { total += x; });
  // Read after the eight lambdas are added, so that the allocations of filling the list are not
  // charged to the calls.
  auto before = Bench::AllocationCount();
  for (auto _ : state) {
    list.Invoke(1);
    benchmark::ClobberMemory();
  }
  // One iteration is one Invoke, so dividing by the iterations gives allocations for a whole round
  // of eight callbacks, not for a single one.
  state.counters["allocs/call"] = benchmark::Counter(
      static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_Multicast8);

static void BM_StdFunctionLoop8(benchmark::State& state) {
  long total = 0;
  std::vector<std::function<void(int)>> list;
  for (int i = 0; i < 8; ++i) list.emplace_back([&total](int x) { total += x; });
  for (auto _ : state) {
    // One pass calls eight functions and adds 8 to the total, the same work as one Invoke(1) on
    // the multicast list, with one clobber per round on both sides.
    for (const auto& function : list) function(1);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_StdFunctionLoop8);

BENCH_PEER(BM_DelegateLambda, BM_StdFunctionLambda, 1.1);
BENCH_PEER(BM_DelegateMember, BM_StdFunctionMember, 1.1);
// The ratio compares whole rounds of eight calls, so the multicast list may take up to one and a
// half times as long as the loop.
BENCH_PEER(BM_Multicast8, BM_StdFunctionLoop8, 1.5);
BENCH_PEER_MAIN()
