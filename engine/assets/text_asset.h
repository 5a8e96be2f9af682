#pragma once
// A text or bytes asset ("txt"): the entry's bytes as they are.

#include <string_view>

#include "engine/assets/asset.h"
#include "engine/assets/asset_kind.h"
#include "engine/core/value.h"

namespace Engine {

class TextAsset final : public Asset {
  ENGINE_OBJECT(TextAsset)

 public:
  TextAsset() = default;
  explicit TextAsset(Bytes bytes) : mBytes(std::move(bytes)) {}

  const Bytes& GetBytes() const { return mBytes; }
  std::string_view GetText() const {
    return {reinterpret_cast<const char*>(mBytes.data()), mBytes.size()};
  }

  static DecodedAsset Decode(const AssetEntry& entry);

 protected:
  void ReleaseContent() override { Bytes().swap(mBytes); }

 private:
  Bytes mBytes;
};

}  // namespace Engine
