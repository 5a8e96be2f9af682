#pragma once
// A texture ("tex"): a PNG image, decoded when it loads (a damaged one fails the load), kept as
// its pixels and its file bytes.

#include <cstdint>

#include "engine/assets/asset.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/png_image.h"
#include "engine/core/value.h"

namespace Engine {

class Texture final : public Asset {
  ENGINE_OBJECT(Texture)

 public:
  Texture() = default;
  Texture(PngImage image, Bytes png) : mImage(std::move(image)), mPng(std::move(png)) {}

  std::uint32_t GetWidth() const { return mImage.width; }
  std::uint32_t GetHeight() const { return mImage.height; }
  // The PNG file and its pixels; empty once destroyed.
  const Bytes& GetPngBytes() const { return mPng; }
  const PngImage& GetImage() const { return mImage; }

  static DecodedAsset Decode(const AssetEntry& entry);
  // The texture of a PNG file; throws AssetFormatError naming `source`.
  static std::shared_ptr<Texture> FromPng(std::span<const std::uint8_t> png,
                                          const std::string& source);

 protected:
  void ReleaseContent() override {
    Bytes().swap(mPng);
    mImage = {};
  }

 private:
  PngImage mImage;
  Bytes mPng;
};

}  // namespace Engine
