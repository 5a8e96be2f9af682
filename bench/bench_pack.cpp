// Building a package with the pack tool from a source of 100, 1 000 and 5 000 bundles, each rule
// taking one folder of five small text assets, as a game's data tables are laid out. The time per
// bundle should stay flat as the source grows: the ratios of the larger builds to the smaller
// ones print the scaling (linear growth is 10x and 5x), and the 5 000-bundle build has an
// absolute limit of one second. Each build is a first build: the output of the one before is
// removed untimed.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/peer_compare.h"
#include "tools/packlib/package_builder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAssetsPerBundle = 5;

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string FolderName(int bundle) {
  return "table" + std::to_string(bundle);
}

// A source folder of `bundles` bundle rules ("table<N>/" into "table<N>.bundle").
void WriteSource(const fs::path& root, int bundles) {
  WriteText(root / "version.txt", R"({"VersionName": "1.0.0", "VersionCode": 1})");
  WriteText(root / "config/app_config.txt", R"({"AppId": "bench"})");
  std::string rules = R"({"Bundles": [)";
  for (int bundle = 0; bundle < bundles; ++bundle) {
    const std::string folder = FolderName(bundle);
    rules += (bundle == 0 ? "" : ",") + std::string(R"({"Name": ")") + folder +
             R"(.bundle", "Assets": [")" + folder + R"(/"]})";
    for (int i = 0; i < kAssetsPerBundle; ++i) {
      WriteText(root / "assets" / folder / ("row" + std::to_string(i) + ".txt"),
                "id,value\n" + std::to_string(bundle) + "," + std::to_string(i) + "\n");
    }
  }
  WriteText(root / "bundles.json", rules + "]}");
}

class TempRoot {
 public:
  TempRoot() {
    std::string pattern = fs::temp_directory_path() / "bench_pack_XXXXXX";
    mPath = mkdtemp(pattern.data());
  }
  ~TempRoot() { fs::remove_all(mPath); }
  const fs::path& Path() const { return mPath; }

 private:
  fs::path mPath;
};

}  // namespace

static void BM_PackBundles(benchmark::State& state) {
  const int bundles = static_cast<int>(state.range(0));
  TempRoot root;
  WriteSource(root.Path() / "source", bundles);
  Pack::BuildOptions options;
  options.source = root.Path() / "source";
  options.out = root.Path() / "out";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(options.out);
    state.ResumeTiming();
    Pack::BuildResult result = Pack::PackageBuilder::Build(options);
    if (!result.Ok()) {
      state.SkipWithError(result.problems.front().c_str());
      break;
    }
  }
  state.counters["time/bundle"] = benchmark::Counter(
      static_cast<double>(bundles) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_PackBundles)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCH_PEER_NAMED("BM_PackBundles/1000/real_time", "BM_PackBundles/100/real_time", 12.0);
BENCH_PEER_NAMED("BM_PackBundles/5000/real_time", "BM_PackBundles/1000/real_time", 6.0);
BENCH_LIMIT_NAMED("BM_PackBundles/5000/real_time", 1.0);
BENCH_PEER_MAIN()
