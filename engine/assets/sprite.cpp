/*
 * Decodes a PNG entry into a texture of its own and wraps it in one sprite covering the whole
 * image, with the pivot at its centre and no borders.
 */
#include "engine/assets/sprite.h"

ENGINE_REGISTER(Engine::Sprite, "Engine.Sprite", Engine, .Base<Engine::Asset>())

namespace Engine {

DecodedAsset Sprite::Decode(const AssetEntry& entry) {
  std::shared_ptr<Texture> texture = Texture::FromPng(entry.bytes, entry.Describe());
  texture->SetName(entry.name);
  const glm::vec4 rect(0.0f, 0.0f, static_cast<float>(texture->GetWidth()),
                       static_cast<float>(texture->GetHeight()));
  return {
      std::make_shared<Sprite>(std::move(texture), rect, glm::vec2(0.5f), glm::vec4(0.0f)), {}, {}};
}

}  // namespace Engine
