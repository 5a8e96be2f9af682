/*
 * Builds textures from PNG data: the header supplies the size and the whole file is copied into
 * the asset, with no pixels decoded here. Entry decoding runs through FromPng as well.
 */
#include "engine/assets/texture.h"

#include "engine/assets/png_header.h"

ENGINE_REGISTER(Engine::Texture, "Engine.Texture", Engine, .Base<Engine::Asset>())

namespace Engine {

std::shared_ptr<Texture> Texture::FromPng(std::span<const std::uint8_t> png,
                                          const std::string& source) {
  // Read before the copy, so a header that is rejected costs no allocation.
  const PngHeader header = PngHeader::Read(png, FieldReadContext(source));
  return std::make_shared<Texture>(header.width, header.height, Bytes(png.begin(), png.end()));
}

DecodedAsset Texture::Decode(const AssetEntry& entry) {
  return {FromPng(entry.bytes, entry.Describe()), {}, {}};
}

}  // namespace Engine
