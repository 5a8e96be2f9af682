/*
 * Turns the bytes of a PNG entry into a Texture that holds both the decoded pixels and a copy of
 * the file, or throws an AssetFormatError that names the entry.
 */
#include "engine/assets/texture.h"

#include "engine/assets/asset_format_error.h"
#include "engine/assets/detail/png_header.h"

ENGINE_REGISTER(Engine::Texture, "Engine.Texture", Engine, .Base<Engine::Asset>())

namespace Engine {

std::shared_ptr<Texture> Texture::FromPng(std::span<const std::uint8_t> png,
                                          const std::string& source) {
  // The header is read first so that an image with too long a side is refused before its pixels
  // are decoded.
  const PngHeader header = PngHeader::Read(png, source);
  if (header.width > PngImage::kMaxSide || header.height > PngImage::kMaxSide) {
    throw AssetFormatError(source, "PNG image larger than " + std::to_string(PngImage::kMaxSide) +
                                       " pixels a side");
  }
  std::string error;
  std::optional<PngImage> image = PngImage::Decode(png, &error);
  if (!image) throw AssetFormatError(source, error);
  return std::make_shared<Texture>(std::move(*image), Bytes(png.begin(), png.end()));
}

DecodedAsset Texture::Decode(const AssetEntry& entry) {
  return {FromPng(entry.bytes, entry.Describe()), {}, {}};
}

}  // namespace Engine
