#pragma once
// A sprite atlas ("atlas"): a texture and named rectangles on it. GetSprite hands out a new
// Sprite each time, which its taker owns.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/record_fields.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture.h"

namespace Engine {

struct SpriteAtlasEntry {
  std::string name;
  glm::vec4 rect{0.0f};  // x, y, width, height
  glm::vec2 pivot{0.5f};
  glm::vec4 border{0.0f};

  static void Fields(RecordFields<SpriteAtlasEntry>& fields);
};

class SpriteAtlas final : public Asset {
  ENGINE_OBJECT(SpriteAtlas)

 public:
  SpriteAtlas() = default;

  // Null once destroyed.
  const std::shared_ptr<Texture>& GetTexture() const { return mTexture; }
  std::size_t GetSpriteCount() const { return mSprites.size(); }
  const std::vector<SpriteAtlasEntry>& GetEntries() const { return mSprites; }
  // A new copy of the named sprite; null when the atlas has none of that name or is destroyed.
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;

  static DecodedAsset Decode(const AssetEntry& entry);
  static void Fields(RecordFields<SpriteAtlas>& fields);

 protected:
  void ReleaseContent() override;

 private:
  void Check(const std::string& source) const;

  std::shared_ptr<Texture> mTexture;
  std::vector<SpriteAtlasEntry> mSprites;
};

}  // namespace Engine
