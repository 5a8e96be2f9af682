// Loading 1 000 text assets of 2 KiB from 100 bundles through the resource manager, cold (every
// bundle opened and inflated, then everything released, which unloads the bundles) and cached
// (the assets are held, so each request shares the live operation), against reading the same
// bytes from 1 000 loose files with plain reads. Also parsing a res_list.txt of 10 000 items into
// its lookup map, against parsing the same text as plain JSON.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/peer_compare.h"
#include "engine/app/application.h"
#include "engine/assets/bundle_writer.h"
#include "engine/core/console.h"
#include "framework/res/res.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kBundles = 100;
constexpr int kAssetsPerBundle = 10;
constexpr int kAssets = kBundles * kAssetsPerBundle;
constexpr int kAssetBytes = 2048;
constexpr int kListItems = 10000;

std::string AssetName(int index) {
  return "a" + std::to_string(index);
}
std::string BundleName(int bundle) {
  return "b" + std::to_string(bundle) + ".bundle";
}

// Text-like content that deflates about as well as data tables do.
std::string AssetText(int index) {
  std::string text;
  for (int row = 0; text.size() < kAssetBytes; ++row) {
    // The multiplier scatters the middle column: for index 7, row 2 gives 15838 % 10007 = 5831, so
    // the line is "7,5831,item_2". A row takes at least 11 characters, so fewer than 200 rows are
    // made and the product stays far inside an int.
    text += std::to_string(index) + "," + std::to_string(row * 7919 % 10007) + ",item_" +
            std::to_string(row) + "\n";
  }
  // The loop stops at or past kAssetBytes, so the last row may be cut. The exact size matters,
  // since the plain reads and the byte counters assume it.
  text.resize(kAssetBytes);
  return text;
}

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The stream is a temporary, so the file is flushed and closed when this statement ends.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The file must already be on disk, because file_size throws otherwise. Name, path and hash all
// carry the same string.
Json ListItem(const std::string& name, const fs::path& file) {
  return {{"Name", name},
          {"FilePath", name},
          {"Hash", name},
          {"FileLength", fs::file_size(file)},
          {"VersionCode", 1}};
}

// A package of kBundles bundles, the same assets as loose files, and an application on it.
class BenchPackage {
 public:
  BenchPackage() {
    // mkdtemp replaces the X characters in place, so the pattern needs a writable buffer of its
    // own.
    std::string pattern = fs::temp_directory_path() / "bench_res_XXXXXX";
    mRoot = mkdtemp(pattern.data());
    Engine::Console::SetEnabled(false);
    // The package has to be complete before the application is created on it, and the application
    // has to exist before ResManager::Init.
    WritePackage();
    Engine::ApplicationOptions options;
    options.package = mRoot / "package";
    options.data = mRoot / "data";
    mApp = std::move(*Engine::Application::Create(options));
    Framework::ResManager::Init();
  }
  // Undoes the constructor in reverse: the resource manager and its file cache are reset while the
  // application still exists, and the folder goes last, once nothing runs on it.
  ~BenchPackage() {
    Framework::ResManager::Reset();
    Framework::ResFileInfoCache::Reset();
    mApp.reset();
    fs::remove_all(mRoot);
  }

  // Drains completions and advances the resource manager until `done` holds, as a frame loop
  // without a frame-rate cap does.
  template <class Done>
  void RunUntil(Done done) {
    Engine::MainThreadQueue& queue = mApp->GetRuntime().GetMainThreadQueue();
    // There is no timeout and no sleep, so `done` has to become true through the two calls below.
    // It is tested before each round, so the loop ends without an extra round once the callbacks
    // have satisfied it.
    while (!done()) {
      queue.Drain();
      Framework::ResManager::Update();
    }
  }

  const fs::path& Root() const { return mRoot; }

 private:
  void WritePackage() {
    const fs::path res = mRoot / "package" / "res";
    Json items = Json::array();
    Json manifestItems = Json::array();
    for (int bundle = 0; bundle < kBundles; ++bundle) {
      Engine::BundleWriter writer;
      for (int i = 0; i < kAssetsPerBundle; ++i) {
        // Numbers assets across bundles without gaps: bundle 3 with i = 4 gives 34, so a34.txt
        // goes into b3.bundle.
        const int index = bundle * kAssetsPerBundle + i;
        const std::string text = AssetText(index);
        (void)writer.Add(AssetName(index) + ".txt", text);
        WriteText(mRoot / "loose" / (AssetName(index) + ".txt"), text);
        // The manifest names assets with their extension, while LoadAll asks for the bare name and
        // passes the type separately.
        manifestItems.push_back(
            {{"AssetName", AssetName(index) + ".txt"}, {"AssetBundleName", BundleName(bundle)}});
      }
      // The loose files go to another folder, so nothing before this has created `res`, which
      // WriteTo writes into.
      fs::create_directories(res);
      (void)writer.WriteTo(res / BundleName(bundle));
      // Comes after WriteTo because the item records the size of the finished bundle.
      items.push_back(ListItem(BundleName(bundle), res / BundleName(bundle)));
    }
    Engine::BundleWriter manifest;
    (void)manifest.Add("res_manifest.sco",
                       Json{{"$type", "Framework.ResManifest"}, {"Items", manifestItems}}.dump());
    (void)manifest.WriteTo(res / "res_manifest.sco.bundle");
    // The manifest is itself a bundle and is listed like the others, which makes 101 items in the
    // list.
    items.push_back(ListItem("res_manifest.sco.bundle", res / "res_manifest.sco.bundle"));
    WriteText(res / "res_list.txt", Json{{"Items", items}}.dump());
  }

  fs::path mRoot;
  std::unique_ptr<Engine::Application> mApp;
};

// Built on the first call, which the benchmarks make before their timed loops, and then shared by
// them until the program exits. A run of the parsing benchmarks alone never builds it.
BenchPackage& Package() {
  static BenchPackage sPackage;
  return sPackage;
}

// Requests every asset, runs until all are in, and returns the handles.
std::vector<Framework::AsyncOpRef> LoadAll(BenchPackage& package) {
  std::vector<Framework::AsyncOpRef> handles;
  handles.reserve(kAssets);
  // The callback refers to this local, so LoadAll must not return before every request has
  // reported; waiting for the count to reach kAssets ensures that. One callback object serves all
  // the requests.
  int loaded = 0;
  const Framework::AsyncOpCallback onLoaded([&loaded] { ++loaded; });
  for (int index = 0; index < kAssets; ++index) {
    handles.push_back(Framework::ResManager::LoadAsset(AssetName(index),
                                                       Framework::ResType::TextAsset, onLoaded));
  }
  package.RunUntil([&] { return loaded == kAssets; });
  return handles;
}

// Takes the caller's own handles by reference. Each LoadAll result is released once here, and the
// vector keeps its elements afterwards.
void ReleaseAll(std::vector<Framework::AsyncOpRef>& handles) {
  for (Framework::AsyncOpRef& handle : handles) handle.Release();
}

std::string ListText() {
  Json items = Json::array();
  for (int i = 0; i < kListItems; ++i) {
    // Names are unique, so no two items share a key. Item 45, for example, gets a hash of 64 times
    // 'd' (45 % 16 = 13), length 100045 and version 5.
    items.push_back({{"Name", "bundles/b" + std::to_string(i) + ".bundle"},
                     {"FilePath", "bundles/b" + std::to_string(i) + ".bundle"},
                     {"Hash", std::string(64, "0123456789abcdef"[i % 16])},
                     {"FileLength", 100000 + i},
                     {"VersionCode", i % 40}});
  }
  return Json{{"Items", items}}.dump();
}

}  // namespace

static void BM_LoadAssetsCold(benchmark::State& state) {
  BenchPackage& package = Package();
  for (auto _ : state) {
    std::vector<Framework::AsyncOpRef> handles = LoadAll(package);
    ReleaseAll(handles);
    package.RunUntil([] { return true; });
  }
  state.SetItemsProcessed(state.iterations() * kAssets);
  // Counts the inflated text, not the bundle bytes: 1000 * 2048 = 2,048,000 per iteration, the
  // same as the plain reads.
  state.SetBytesProcessed(state.iterations() * kAssets * kAssetBytes);
}
BENCHMARK(BM_LoadAssetsCold)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_LoadAssetsCached(benchmark::State& state) {
  BenchPackage& package = Package();
  // Loaded before the snapshot and outside the timed loop, so the first load adds neither time nor
  // allocations. These handles stay unreleased throughout, so the releases in the loop never drop
  // the last one.
  std::vector<Framework::AsyncOpRef> held = LoadAll(package);
  const std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) {
    std::vector<Framework::AsyncOpRef> handles = LoadAll(package);
    ReleaseAll(handles);
  }
  // Includes the handle vector that LoadAll reserves, one allocation spread over the 1000 assets.
  state.counters["allocs/asset"] = static_cast<double>(Bench::AllocationCount() - before) /
                                   static_cast<double>(state.iterations() * kAssets);
  // Follows the counter, so that the release is not measured, and leaves no handles behind for the
  // benchmarks that run next.
  ReleaseAll(held);
  state.SetItemsProcessed(state.iterations() * kAssets);
}
BENCHMARK(BM_LoadAssetsCached)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_PlainFileReads(benchmark::State& state) {
  const fs::path loose = Package().Root() / "loose";
  // Paths are built ahead of the loop, which then times only opening, reading and closing, plus
  // one buffer per file.
  std::vector<fs::path> files;
  for (int index = 0; index < kAssets; ++index)
    files.push_back(loose / (AssetName(index) + ".txt"));
  std::size_t total = 0;
  for (auto _ : state) {
    for (const fs::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      std::string bytes(kAssetBytes, '\0');
      in.read(bytes.data(), kAssetBytes);
      total += static_cast<std::size_t>(in.gcount());
    }
    // Makes the byte count observable, so the compiler has to keep the sum.
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kAssets);
  state.SetBytesProcessed(state.iterations() * kAssets * kAssetBytes);
}
BENCHMARK(BM_PlainFileReads)->Unit(benchmark::kMillisecond)->UseRealTime();

// UseRealTime adds "/real_time" to the registered name, so these pairs have to spell it out. Both
// loading benchmarks are held against the same plain reads.
BENCH_PEER_NAMED("BM_LoadAssetsCold/real_time", "BM_PlainFileReads/real_time", 3.0);
BENCH_PEER_NAMED("BM_LoadAssetsCached/real_time", "BM_PlainFileReads/real_time", 3.0);

static void BM_ParseFileList(benchmark::State& state) {
  const std::string text = ListText();
  for (auto _ : state) {
    auto list = Framework::ResJson::Read<Framework::ResFileList>(text, "res_list.txt");
    // A new map for each iteration, so every pass inserts into an empty one, and freeing the map
    // and the list is part of the time.
    Framework::ResFileInfoCache::FileMap map;
    Framework::ResFileInfoCache::CacheFileList(map, *list);
    benchmark::DoNotOptimize(map);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.SetItemsProcessed(state.iterations() * kListItems);
}
BENCHMARK(BM_ParseFileList)->Unit(benchmark::kMillisecond);

static void BM_ParsePlainJson(benchmark::State& state) {
  const std::string text = ListText();
  // The parsed document is a temporary, so its destruction is timed as well, as it is for the list
  // and map above.
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.SetItemsProcessed(state.iterations() * kListItems);
}
BENCHMARK(BM_ParsePlainJson)->Unit(benchmark::kMillisecond);

BENCH_PEER(BM_ParseFileList, BM_ParsePlainJson, 2.0);

BENCH_PEER_MAIN()
