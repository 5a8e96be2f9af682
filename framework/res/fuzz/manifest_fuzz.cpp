// Feeds the input to the manifest reader as the record entry "res_manifest.sco", the way the
// resource manager reads it from its bundle, and builds and queries the catalog from what it
// reads. Bad input fails with AssetFormatError or is refused with a logged warning; nothing may
// crash.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/assets/asset_format_error.h"
#include "engine/assets/asset_kinds.h"
#include "engine/core/console.h"
#include "framework/res/res_catalog.h"
#include "framework/res/res_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::Console::SetEnabled(false);
  const Engine::AssetEntry entry{"res_manifest.sco", "res_manifest.sco.bundle",
                                 std::span<const std::uint8_t>(data, size)};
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
