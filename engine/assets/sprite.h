#pragma once
// A sprite: a rectangle of a texture with a pivot and borders for sliced drawing. A "sp" entry is
// a PNG image and gives a sprite over the whole of it; an atlas hands out copies of its sprites.
// Rectangles are in pixels from the texture's top-left corner, y down; the pivot is a fraction
// of the rectangle from its top-left corner; borders are left, top, right, bottom in pixels.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/assets/asset.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/texture.h"

namespace Engine {

class Sprite final : public Asset {
  ENGINE_OBJECT(Sprite)

 public:
  Sprite(std::shared_ptr<Texture> texture, glm::vec4 rect, glm::vec2 pivot, glm::vec4 border)
      : mTexture(std::move(texture)), mRect(rect), mPivot(pivot), mBorder(border) {}

  // Null once destroyed.
  const std::shared_ptr<Texture>& GetTexture() const { return mTexture; }
  const glm::vec4& GetRect() const { return mRect; }  // x, y, width, height
  const glm::vec2& GetPivot() const { return mPivot; }
  const glm::vec4& GetBorder() const { return mBorder; }

  static DecodedAsset Decode(const AssetEntry& entry);

 protected:
  void ReleaseContent() override { mTexture.reset(); }

 private:
  std::shared_ptr<Texture> mTexture;
  glm::vec4 mRect;
  glm::vec2 mPivot;
  glm::vec4 mBorder;
};

}  // namespace Engine
