// Feeds the input to every JSON reader of the asset kinds (records, templates, scenes, atlases,
// materials, animator controllers) as an entry of that kind. Nothing may crash: bad content
// fails with AssetFormatError.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/assets/asset_format_error.h"
#include "engine/assets/assets.h"
#include "engine/assets/detail/asset_json.h"
#include "engine/assets/detail/template_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (const char* suffix : {"sco", "prefab", "atlas", "mat", "anim_c"}) {
    const Engine::AssetEntry entry{std::string("fuzz.") + suffix, "fuzz.bundle", bytes};
    try {
      Engine::AssetKinds::Find(suffix)(entry);
    } catch (const Engine::AssetFormatError&) {
    }
  }
  const Engine::AssetEntry scene{"fuzz.scene", "fuzz.bundle", bytes};
  try {
    Engine::FieldReadContext context(scene.Describe());
    Engine::TemplateReader::ReadRoots(Engine::AssetJson::Parse(scene), context);
  } catch (const Engine::AssetFormatError&) {
  }
  return 0;
}
