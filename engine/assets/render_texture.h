#pragma once
// A render texture ("rt"): a texture of a fixed size that a camera paints into (the camera's
// `targetTexture`); a material shows it like any texture. A JSON record:
//
//   {"width": 256, "height": 256}
//
// Both sides are whole numbers from 1 to PngImage::kMaxSide. It starts fully transparent.

#include <cstdint>

#include "engine/assets/asset_kind.h"
#include "engine/assets/texture.h"

namespace Engine {

class RenderTexture final : public Texture {
  ENGINE_OBJECT(RenderTexture)

 public:
  RenderTexture() = default;
  // Throws AssetFormatError naming `source` for a side out of range.
  RenderTexture(std::uint64_t width, std::uint64_t height, const std::string& source);

  static DecodedAsset Decode(const AssetEntry& entry);
};

}  // namespace Engine
