// One steady frame of the runtime with 10 000 components that update, against a plain loop
// making 10 000 virtual calls on separately allocated objects. The components are copies of a
// template built by type name, as scene content is; their class lives in a module library
// (deps/bench_frame_spinner.cpp). Also reports the heap allocations a steady frame makes, which
// should be none.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/peer_compare.h"
#include "engine/core/type_info.h"
#include "engine/loop/runtime.h"
#include "engine/scene/scene_object.h"

namespace FrameBench {

constexpr int kCount = 10000;

const Engine::TypeInfo& SpinnerType();  // deps/bench_frame_spinner.cpp

class PlainBase {
 public:
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};

// Not inlined, so that the compiler cannot turn the peer's calls into a loop of increments: the
// runtime's calls go through a vtable it cannot see into either.
class PlainSpinner : public PlainBase {
 public:
  std::uint64_t turns = 0;
  [[gnu::noinline]] void Update() override { ++turns; }
};

}  // namespace FrameBench

static void BM_RuntimeFrame(benchmark::State& state) {
  Engine::Runtime runtime(1);
  auto prototype = Engine::SceneObject::Create("spinner");
  prototype->AddComponent(FrameBench::SpinnerType());
  prototype->SetActive(false);
  for (int i = 0; i < FrameBench::kCount; ++i) {
    Engine::SceneObject::Instantiate(*prototype)->SetActive(true);
  }
  for (int i = 0; i < 3; ++i) runtime.Frame(1.0 / 60);  // start everything, grow the buffers

  const std::uint64_t allocationsBefore = Bench::AllocationCount();
  for (auto _ : state) runtime.Frame(1.0 / 60);
  const std::uint64_t allocations = Bench::AllocationCount() - allocationsBefore;

  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RuntimeFrame);

static void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<FrameBench::PlainBase>> objects;
  for (int i = 0; i < FrameBench::kCount; ++i) {
    objects.push_back(std::make_unique<FrameBench::PlainSpinner>());
  }
  for (auto _ : state) {
    for (const auto& object : objects) object->Update();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainVirtualLoop);

BENCH_PEER(BM_RuntimeFrame, BM_PlainVirtualLoop, 1.5);
BENCH_PEER_MAIN()
