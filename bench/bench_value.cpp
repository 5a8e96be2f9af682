// Copying an Engine::Value holding a string against copying the std::string itself.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/allocation_counter.h"
#include "bench/support/peer_compare.h"
#include "engine/core/value.h"

// The text has 12 characters, which the common standard libraries keep inside the string object,
// so the plain copy needs no heap block and the ratio shows mostly what Value itself adds.
static void BM_ValueCopyString(benchmark::State& state) {
  Engine::Value value(std::string("a short text"));
  for (auto _ : state) {
    Engine::Value copy = value;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_ValueCopyString);

static void BM_StringCopy(benchmark::State& state) {
  std::string text("a short text");
  for (auto _ : state) {
    std::string copy = text;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_StringCopy);

BENCH_PEER(BM_ValueCopyString, BM_StringCopy, 1.5);
BENCH_PEER_MAIN()
