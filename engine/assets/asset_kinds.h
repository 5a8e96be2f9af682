#pragma once
// The decoders of the asset kinds by entry suffix. The engine's own kinds are there from the
// start; other modules may add theirs. Lookups may come from any thread.

#include <string>
#include <string_view>

#include "engine/assets/asset_kind.h"

namespace Engine {

class AssetKinds {
 public:
  // Adds the decoder for entries named "*.<suffix>", or replaces the one there.
  static void Register(std::string suffix, AssetDecoder decoder);
  // Null when no kind reads that suffix.
  static AssetDecoder Find(std::string_view suffix);
  // The part of the entry's file name after its last '.', or empty.
  static std::string_view SuffixOf(std::string_view entryName);

  static constexpr std::string_view kSceneSuffix = "scene";
};

}  // namespace Engine
