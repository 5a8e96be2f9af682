// A 16-channel pipeline running 100 000 trivial operations (create, push, run to completion with
// a callback, release), pushed all at once and as a steady flow, against a plain loop that makes
// 100 000 std::make_shared objects and advances each once. Reports operations per second and heap
// allocations per operation (the operation's own make_shared is one), overall and for the frame
// steps alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/peer_compare.h"
#include "framework/async/async.h"

namespace {

constexpr int kOps = 100000;
constexpr int kChannels = 16;

struct TrivialObject {
  virtual ~TrivialObject() = default;
  virtual bool Advance() { return done = true; }
  bool done = false;
};

double PerOp(std::uint64_t count, benchmark::IterationCount iterations) {
  return static_cast<double>(count) / (static_cast<double>(iterations) * kOps);
}

}  // namespace

static void BM_Pipeline16(benchmark::State& state) {
  Framework::AsyncOpPipeline pipeline(kChannels);
  long completed = 0;
  const Framework::AsyncOpCallback onComplete([&completed] { ++completed; });
  std::uint64_t allocations = 0;
  std::uint64_t stepAllocations = 0;
  for (auto _ : state) {
    const std::uint64_t start = Bench::AllocationCount();
    for (int i = 0; i < kOps; ++i) pipeline.PushOp(Framework::AsyncOpDummy::Create(), onComplete);
    const std::uint64_t pushed = Bench::AllocationCount();
    const long target = completed + kOps;
    while (completed < target) pipeline.Update();
    const std::uint64_t end = Bench::AllocationCount();
    allocations += end - start;
    stepAllocations += end - pushed;
  }
  state.SetItemsProcessed(state.iterations() * kOps);
  state.counters["allocs/op"] = PerOp(allocations, state.iterations());
  state.counters["step allocs/op"] = PerOp(stepAllocations, state.iterations());
}
BENCHMARK(BM_Pipeline16)->Unit(benchmark::kMillisecond);

// The same operations fed as a steady flow, one per channel each frame, so that the queues stay
// short and warm: the per-frame cost in ordinary use.
static void BM_Pipeline16Steady(benchmark::State& state) {
  Framework::AsyncOpPipeline pipeline(kChannels);
  long completed = 0;
  const Framework::AsyncOpCallback onComplete([&completed] { ++completed; });
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t start = Bench::AllocationCount();
    const long target = completed + kOps;
    for (int pushed = 0; pushed < kOps; pushed += kChannels) {
      for (int i = 0; i < kChannels; ++i) {
        pipeline.PushOp(Framework::AsyncOpDummy::Create(), onComplete);
      }
      pipeline.Update();
    }
    while (completed < target) pipeline.Update();
    allocations += Bench::AllocationCount() - start;
  }
  state.SetItemsProcessed(state.iterations() * kOps);
  state.counters["allocs/op"] = PerOp(allocations, state.iterations());
}
BENCHMARK(BM_Pipeline16Steady)->Unit(benchmark::kMillisecond);

static void BM_MakeSharedLoop(benchmark::State& state) {
  std::vector<std::shared_ptr<TrivialObject>> objects;
  objects.reserve(kOps);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t start = Bench::AllocationCount();
    for (int i = 0; i < kOps; ++i) objects.push_back(std::make_shared<TrivialObject>());
    for (const auto& object : objects) benchmark::DoNotOptimize(object->Advance());
    objects.clear();
    allocations += Bench::AllocationCount() - start;
  }
  state.SetItemsProcessed(state.iterations() * kOps);
  state.counters["allocs/op"] = PerOp(allocations, state.iterations());
}
BENCHMARK(BM_MakeSharedLoop)->Unit(benchmark::kMillisecond);

// The peer is context only: it has no queue, no counts and no callbacks.
BENCH_PEER(BM_Pipeline16, BM_MakeSharedLoop, 10.0);
BENCH_PEER(BM_Pipeline16Steady, BM_MakeSharedLoop, 7.0);
BENCH_PEER_MAIN()
