#pragma once
// A texture ("tex"): a PNG image, decoded when it loads (a damaged one fails the load), kept as
// its pixels and its file bytes. A render texture (render_texture.h) is a texture whose pixels
// a camera repaints; each repaint raises the revision, so that drawing caches know to refresh.

#include <cstdint>

#include "engine/assets/asset.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/png_image.h"
#include "engine/core/value.h"

namespace Engine {

class Texture : public Asset {
  ENGINE_OBJECT(Texture)

 public:
  Texture() = default;
  Texture(PngImage image, Bytes png) : mImage(std::move(image)), mPng(std::move(png)) {}

  std::uint32_t GetWidth() const { return mImage.width; }
  std::uint32_t GetHeight() const { return mImage.height; }
  // The PNG file and its pixels; empty once destroyed.
  const Bytes& GetPngBytes() const { return mPng; }
  const PngImage& GetImage() const { return mImage; }
  std::uint64_t GetRevision() const { return mRevision; }
  // New pixels of the same size or any other; the file bytes are left as they were.
  void ReplaceImage(PngImage image) {
    mImage = std::move(image);
    ++mRevision;
  }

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
  std::uint64_t mRevision = 0;
};

}  // namespace Engine
