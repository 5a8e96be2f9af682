// Feeds the input to the manifest reader as the record entry "res_manifest.sco", the way the
// resource manager reads it from its bundle, and builds and queries the catalog from what it
// reads. Bad input fails with AssetFormatError or is refused with a logged warning; nothing may
// crash. The manifest read straight from the text must also come out as reading it from a tree
// does: the same fields, or the same error.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/asset_format_error.h"
#include "engine/assets/asset_kinds.h"
#include "engine/assets/record_stream.h"
#include "engine/core/console.h"
#include "engine/json/json_value.h"
#include "framework/res/res_catalog.h"
#include "framework/res/res_manifest.h"

namespace {

struct Outcome {
  Framework::ResManifest manifest;
  std::string error;
};

Outcome FromTree(const Engine::AssetEntry& entry) {
  Outcome outcome;
  try {
    nlohmann::json json;
    try {
      json = nlohmann::json::parse(entry.bytes.begin(), entry.bytes.end());
    } catch (const nlohmann::json::exception& error) {
      throw Engine::AssetFormatError(Engine::JsonValue::NotValidJson(entry.Describe(), error));
    }
    Engine::FieldReadContext context(entry.Describe());
    Engine::RecordFields<Framework::ResManifest>::Get().Read(json, outcome.manifest, context);
  } catch (const Engine::AssetFormatError& error) {
    outcome.error = error.what();
  }
  return outcome;
}

Outcome Streamed(const Engine::AssetEntry& entry) {
  Outcome outcome;
  const std::string_view text(reinterpret_cast<const char*>(entry.bytes.data()),
                              entry.bytes.size());
  try {
    Engine::RecordStream::Read(text, entry.Describe(), outcome.manifest);
  } catch (const Engine::AssetFormatError& error) {
    outcome.error = error.what();
  }
  return outcome;
}

bool Same(const Framework::ResManifest& a, const Framework::ResManifest& b) {
  if (a.Items.size() != b.Items.size() || a.SupportLanguages != b.SupportLanguages ||
      a.LocalizedAssets != b.LocalizedAssets) {
    return false;
  }
  for (std::size_t i = 0; i < a.Items.size(); ++i) {
    const auto& x = a.Items[i];
    const auto& y = b.Items[i];
    if (x.AssetName != y.AssetName || x.AssetBundleName != y.AssetBundleName ||
        x.AtlasAssetName != y.AtlasAssetName || x.SpriteName != y.SpriteName ||
        x.Dependencies != y.Dependencies) {
      return false;
    }
  }
  return true;
}

void ExpectBothPathsAgree(const Engine::AssetEntry& entry) {
  const Outcome tree = FromTree(entry);
  const Outcome streamed = Streamed(entry);
  if (tree.error != streamed.error || (tree.error.empty() && !Same(tree.manifest, streamed.manifest))) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::Console::SetEnabled(false);
  const Engine::AssetEntry entry{"res_manifest.sco", "res_manifest.sco.bundle",
                                 std::span<const std::uint8_t>(data, size)};
  ExpectBothPathsAgree(entry);
  std::shared_ptr<Framework::ResManifest> manifest;
  try {
    manifest = std::dynamic_pointer_cast<Framework::ResManifest>(
        Engine::AssetKinds::Find("sco")(entry).asset);
  } catch (const Engine::AssetFormatError&) {
    return 0;
  }
  if (!manifest) return 0;
  Framework::ResCatalog catalog;
  catalog.Build(*manifest);
  for (const auto& item : manifest->Items) {
    catalog.Find(item.AssetName);
    catalog.IsLocalized(item.AssetName);
  }
  return 0;
}
