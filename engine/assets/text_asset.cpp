/*
 * Copies an entry's bytes as they are into a shared asset that owns its own buffer.
 */
#include "engine/assets/text_asset.h"

ENGINE_REGISTER(Engine::TextAsset, "Engine.TextAsset", Engine, .Base<Engine::Asset>())

namespace Engine {

DecodedAsset TextAsset::Decode(const AssetEntry& entry) {
  return {std::make_shared<TextAsset>(Bytes(entry.bytes.begin(), entry.bytes.end())), {}, {}};
}

}  // namespace Engine
