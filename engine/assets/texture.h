#pragma once
// A texture ("tex"): a PNG image kept as its file bytes, with the size read from its header.

#include <cstdint>

#include "engine/assets/asset.h"
#include "engine/assets/asset_kind.h"
#include "engine/core/value.h"

namespace Engine {

class Texture final : public Asset {
  ENGINE_OBJECT(Texture)

 public:
  Texture() = default;
  Texture(std::uint32_t width, std::uint32_t height, Bytes png)
      : mWidth(width), mHeight(height), mPng(std::move(png)) {}

  std::uint32_t GetWidth() const { return mWidth; }
  std::uint32_t GetHeight() const { return mHeight; }
  // The PNG file; empty once destroyed.
  const Bytes& GetPngBytes() const { return mPng; }

  static DecodedAsset Decode(const AssetEntry& entry);
  // The texture of a PNG file; throws AssetFormatError naming `source`.
  static std::shared_ptr<Texture> FromPng(std::span<const std::uint8_t> png,
                                          const std::string& source);

 protected:
  void ReleaseContent() override { Bytes().swap(mPng); }

 private:
  std::uint32_t mWidth = 0;
  std::uint32_t mHeight = 0;
  Bytes mPng;
};

}  // namespace Engine
