// The part of a boot that grows with the package: reading res_list.txt into the file lookup and
// the manifest record into the asset catalog, for a package of 5 000 bundles of five assets each.
// Limited to 40 ms, and compared with only parsing the same two texts as plain JSON trees.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "bench/support/peer_compare.h"
#include "engine/assets/asset_kinds.h"
#include "engine/core/console.h"
#include "framework/res/res.h"
#include "framework/res/res_catalog.h"

namespace {

using Json = nlohmann::json;

constexpr int kBundles = 5000;
// With 5000 bundles this makes 25 000 manifest items, against 5000 items in the file list.
constexpr int kAssetsPerBundle = 5;

std::string BundleName(int bundle) {
  return "table" + std::to_string(bundle) + ".bundle";
}

// The values vary with the bundle number but are the same on each run. Bundle 7, for example, gets
// a hash of 64 times 'b' (7 % 6 = 1), length 4007 and version 2 (1 + 7 % 3).
std::string FileListText() {
  Json items = Json::array();
  for (int bundle = 0; bundle < kBundles; ++bundle) {
    items.push_back({{"Name", BundleName(bundle)},
                     {"FilePath", BundleName(bundle)},
                     {"Hash", std::string(64, 'a' + bundle % 6)},
                     {"FileLength", 4000 + bundle},
                     {"VersionCode", 1 + bundle % 3}});
  }
  return Json{{"Items", items}}.dump();
}

// Every fifth bundle needs the one before it, as shared bundles are needed by a few others.
std::string ManifestText() {
  Json items = Json::array();
  for (int bundle = 0; bundle < kBundles; ++bundle) {
    Json dependencies = Json::array();
    // Bundle 4 needs bundle 3, bundle 9 needs bundle 8, and so on. The smallest bundle to get here
    // is 4, so the index never goes below zero, and the bundle needed has no dependencies itself,
    // which keeps chains one step long.
    if (bundle % 5 == 4) dependencies.push_back(BundleName(bundle - 1));
    for (int i = 0; i < kAssetsPerBundle; ++i) {
      items.push_back({{"AssetName", "table" + std::to_string(bundle) + "/row" +
                                         std::to_string(i) + ".txt"},
                       {"AssetBundleName", BundleName(bundle)},
                       {"AtlasAssetName", ""},
                       {"SpriteName", ""},
                       {"Dependencies", dependencies}});
    }
  }
  return Json{{"$type", "Framework.ResManifest"},
              {"Items", items},
              {"SupportLanguages", {0, 1}},
              {"LocalizedAssets", Json::array()}}
      .dump();
}

}  // namespace

static void BM_BootReads(benchmark::State& state) {
  Engine::Console::SetEnabled(false);
  const std::string list = FileListText();
  const std::string manifest = ManifestText();
  // The entry only views the bytes of the manifest string, so that string must stay alive and
  // unchanged until the loop has ended.
  const Engine::AssetEntry entry{
      "res_manifest.sco", "res_manifest.sco.bundle",
      std::span(reinterpret_cast<const std::uint8_t*>(manifest.data()), manifest.size())};
  for (auto _ : state) {
    // The file list, map, record and catalog are all made anew in each iteration, so the time
    // includes building them from empty and destroying them again.
    auto files = Framework::ResJson::Read<Framework::ResFileList>(list, "res_list.txt");
    Framework::ResFileInfoCache::FileMap map;
    Framework::ResFileInfoCache::CacheFileList(map, *files);
    // The cast is not checked at run time: the asset decoded for "sco" must really be a
    // ResManifest, the class the text names in its "$type".
    auto record = std::static_pointer_cast<Framework::ResManifest>(
        Engine::AssetKinds::Find("sco")(entry).asset);
    Framework::ResCatalog catalog;
    catalog.Build(*record);
    benchmark::DoNotOptimize(map);
    benchmark::DoNotOptimize(catalog);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(list.size() + manifest.size()));
}
BENCHMARK(BM_BootReads)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_PlainJsonTrees(benchmark::State& state) {
  const std::string list = FileListText();
  const std::string manifest = ManifestText();
  for (auto _ : state) {
    // The parsed tree is a temporary that dies at the end of the statement, so the peer also pays
    // for tearing down what it builds.
    benchmark::DoNotOptimize(Json::parse(list));
    benchmark::DoNotOptimize(Json::parse(manifest));
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(list.size() + manifest.size()));
}
BENCHMARK(BM_PlainJsonTrees)->Unit(benchmark::kMillisecond)->UseRealTime();

// The names are matched with the "/real_time" suffix that UseRealTime adds, so dropping that
// setting above means changing these strings too.
BENCH_PEER_NAMED("BM_BootReads/real_time", "BM_PlainJsonTrees/real_time", 1.0);
// The limit is in seconds, whatever unit the benchmark prints.
BENCH_LIMIT_NAMED("BM_BootReads/real_time", 0.040);
BENCH_PEER_MAIN()
