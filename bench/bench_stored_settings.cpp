// Reading and re-writing a stored setting against the same work on a plain hash map: both stay
// in memory, so the settings should cost at most twice the map, whose lookup is inlined where
// the settings pay a call into their library and a check of the value's kind. Writes report
// allocations per iteration, which a steady frame should not need.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <unordered_map>

#include "bench/support/allocation_counter.h"
#include "bench/support/peer_compare.h"
#include "engine/storage/stored_settings.h"

namespace {

constexpr int kKeys = 64;

std::string KeyName(int index) {
  return "settings.key_" + std::to_string(index);
}

// A settings file in its own temporary folder, holding kKeys ints.
class BenchSettings {
 public:
  BenchSettings() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench_settings_XXXXXX");
    mFolder = mkdtemp(pattern.data());
    mSettings = std::make_unique<Engine::StoredSettings>(mFolder / "settings.db");
    for (int key = 0; key < kKeys; ++key) mSettings->SetInt(KeyName(key), key);
    mSettings->Save();
  }
  ~BenchSettings() {
    mSettings.reset();
    std::filesystem::remove_all(mFolder);
  }

  Engine::StoredSettings& operator*() { return *mSettings; }

 private:
  std::filesystem::path mFolder;
  std::unique_ptr<Engine::StoredSettings> mSettings;
};

std::unordered_map<std::string, int> MakeMap() {
  std::unordered_map<std::string, int> map;
  for (int key = 0; key < kKeys; ++key) map[KeyName(key)] = key;
  return map;
}

void CountAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(Bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

}  // namespace

static void BM_StoredSettingsGetInt(benchmark::State& state) {
  BenchSettings settings;
  const std::string key = KeyName(kKeys / 2);
  for (auto _ : state) benchmark::DoNotOptimize((*settings).GetInt(key, -1));
}
BENCHMARK(BM_StoredSettingsGetInt);

static void BM_HashMapFind(benchmark::State& state) {
  auto map = MakeMap();
  const std::string key = KeyName(kKeys / 2);
  for (auto _ : state) {
    auto it = map.find(key);
    benchmark::DoNotOptimize(it == map.end() ? -1 : it->second);
  }
}
BENCHMARK(BM_HashMapFind);

static void BM_StoredSettingsSetInt(benchmark::State& state) {
  BenchSettings settings;
  const std::string key = KeyName(kKeys / 2);
  int value = 0;
  (*settings).SetInt(key, value);
  std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) (*settings).SetInt(key, ++value);
  CountAllocations(state, before);
}
BENCHMARK(BM_StoredSettingsSetInt);

static void BM_HashMapAssign(benchmark::State& state) {
  auto map = MakeMap();
  const std::string key = KeyName(kKeys / 2);
  int value = 0;
  std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    map[key] = ++value;
    benchmark::ClobberMemory();
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_HashMapAssign);

BENCH_PEER(BM_StoredSettingsGetInt, BM_HashMapFind, 2.0);
BENCH_PEER(BM_StoredSettingsSetInt, BM_HashMapAssign, 2.0);
BENCH_PEER_MAIN()
