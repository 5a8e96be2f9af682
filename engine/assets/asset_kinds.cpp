/*
 * Maps an entry's suffix to the function that decodes it. SuffixOf cuts the suffix from an entry
 * name and Find looks it up. Find and Register share one process-wide table, locked shared for
 * lookups and exclusively for changes.
 */
#include "engine/assets/asset_kinds.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "engine/assets/animator_controller.h"
#include "engine/assets/material.h"
#include "engine/assets/object_template.h"
#include "engine/assets/record_asset.h"
#include "engine/assets/render_texture.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/assets/text_asset.h"
#include "engine/assets/texture.h"

namespace Engine {
namespace {

struct Kinds {
  std::shared_mutex mutex;
  std::unordered_map<std::string, AssetDecoder> decoders = {
      {"txt", &TextAsset::Decode},
      {"sco", &RecordAsset::Decode},
      {"prefab", &ObjectTemplate::Decode},
      {"model", &ObjectTemplate::Decode},
      {"tex", &Texture::Decode},
      {"sp", &Sprite::Decode},
      {"atlas", &SpriteAtlas::Decode},
      {"anim_c", &AnimatorController::Decode},
      {"mat", &Material::Decode},
      {"rt", &RenderTexture::Decode},
  };
};

// Built on first use, which C++ makes thread-safe, so even a Register call during static
// initialization finds the built-in decoders in place and can replace them.
Kinds& TheKinds() {
  static Kinds kinds;
  return kinds;
}

}  // namespace

void AssetKinds::Register(std::string suffix, AssetDecoder decoder) {
  Kinds& kinds = TheKinds();
  std::unique_lock lock(kinds.mutex);
  kinds.decoders[std::move(suffix)] = decoder;
}

AssetDecoder AssetKinds::Find(std::string_view suffix) {
  Kinds& kinds = TheKinds();
  std::shared_lock lock(kinds.mutex);
  auto found = kinds.decoders.find(std::string(suffix));
  // The pointer is copied out under the lock, so a later Register cannot disturb a decoder already
  // handed out.
  return found == kinds.decoders.end() ? nullptr : found->second;
}

// Dropping the folders first keeps their dots from counting: "ui.v2/icon" gives an empty suffix,
// "ui.v2/icon.sp" gives "sp". The result points into entryName and must not outlive its
// characters.
std::string_view AssetKinds::SuffixOf(std::string_view entryName) {
  const std::size_t slash = entryName.rfind('/');
  const std::string_view file =
      slash == std::string_view::npos ? entryName : entryName.substr(slash + 1);
  const std::size_t dot = file.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : file.substr(dot + 1);
}

}  // namespace Engine
