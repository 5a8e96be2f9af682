/*
 * Reads an atlas in two stages, because its texture is only a reference while the JSON is parsed.
 * Decode fills a SpriteAtlas through the field tables, checks the sprite names and returns the
 * atlas with its collected references and a callback into Check. GetSprite later searches the
 * entries in order and builds a Sprite that shares the atlas's texture.
 */
#include "engine/assets/sprite_atlas.h"

#include <unordered_set>

#include "engine/assets/asset_format_error.h"
#include "engine/assets/detail/asset_json.h"

ENGINE_REGISTER(Engine::SpriteAtlas, "Engine.SpriteAtlas", Engine, .Base<Engine::Asset>())

namespace Engine {

void SpriteAtlasEntry::Fields(RecordFields<SpriteAtlasEntry>& fields) {
  fields.Field("name", &SpriteAtlasEntry::name)
      .Field("rect", &SpriteAtlasEntry::rect)
      .Field("pivot", &SpriteAtlasEntry::pivot)
      .Field("border", &SpriteAtlasEntry::border);
}

void SpriteAtlas::Fields(RecordFields<SpriteAtlas>& fields) {
  fields.Field("texture", &SpriteAtlas::mTexture).Field("sprites", &SpriteAtlas::mSprites);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  if (IsDestroyed()) return nullptr;
  for (const SpriteAtlasEntry& entry : mSprites) {
    if (entry.name != name) continue;
    auto sprite = std::make_shared<Sprite>(mTexture, entry.rect, entry.pivot, entry.border);
    sprite->SetName(entry.name);
    return sprite;
  }
  return nullptr;
}

DecodedAsset SpriteAtlas::Decode(const AssetEntry& entry) {
  const nlohmann::json json = AssetJson::Parse(entry);
  FieldReadContext context(entry.Describe());
  auto atlas = std::make_shared<SpriteAtlas>();
  RecordFields<SpriteAtlas>::Get().Read(json, *atlas, context);
  // The views point into the strings of mSprites, so that vector must not change while the set is
  // in use.
  std::unordered_set<std::string_view> names;
  for (const SpriteAtlasEntry& sprite : atlas->mSprites) {
    if (sprite.name.empty()) context.Fail("a sprite without a name");
    // GetSprite stops at the first match, so a second entry of the same name could never be
    // reached.
    if (!names.insert(sprite.name).second)
      context.Fail("two sprites named \"" + sprite.name + "\"");
  }
  // The callback shares ownership of the atlas and carries its own source text, so it does not
  // depend on entry when it runs.
  return {atlas, context.TakeReferences(),
          [atlas, source = entry.Describe()] { atlas->Check(source); }};
}

// Runs once the texture is resolved: every rectangle must lie on it.
void SpriteAtlas::Check(const std::string& source) const {
  if (!mTexture) throw AssetFormatError(source + ": the atlas has no texture");
  const float width = static_cast<float>(mTexture->GetWidth());
  const float height = static_cast<float>(mTexture->GetHeight());
  for (const SpriteAtlasEntry& sprite : mSprites) {
    const glm::vec4& r = sprite.rect;
    // Touching the far edge is allowed: on a 64x64 texture x 32 with width 32 gives 64 and passes,
    // while x 33 gives 65 and fails. An entry without a rect keeps width 0 and fails too.
    if (r.x < 0 || r.y < 0 || r.z <= 0 || r.w <= 0 || r.x + r.z > width || r.y + r.w > height) {
      throw AssetFormatError(source + ": sprite \"" + sprite.name + "\" does not lie on its " +
                             std::to_string(mTexture->GetWidth()) + "x" +
                             std::to_string(mTexture->GetHeight()) + " texture");
    }
  }
}

void SpriteAtlas::ReleaseContent() {
  mTexture.reset();
  mSprites.clear();
}

}  // namespace Engine
