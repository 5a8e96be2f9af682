#pragma once
// A UI control that shows a sprite. A filled image shows the part of the sprite given by its fill
// amount, which stays within 0..1. The sprite can be swapped at any time; SetNativeSize gives the
// image the size of its sprite's rectangle.
//
// The sprite is held as an engine object so that a scene may name any asset; only an
// Engine::Sprite is drawn.

#include <cstdint>
#include <memory>

#include "engine/scene/component_of.h"
#include "engine/ui/graphic.h"

namespace Engine {

template <class T>
class RecordFields;

enum class ImageType : std::uint8_t { Simple, Sliced, Tiled, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public ComponentOf<Image, Graphic> {
  ENGINE_OBJECT(Image)

 public:
  Image() = default;
  Image(const Image&) = default;

  const std::shared_ptr<Object>& GetSprite() const { return mSprite; }
  void SetSprite(std::shared_ptr<Object> sprite) { mSprite = std::move(sprite); }
  // Sizes the image's rectangle to its sprite's pixels; nothing without a sprite.
  void SetNativeSize();
  ImageType GetImageType() const { return mType; }
  void SetImageType(ImageType type) { mType = type; }
  FillMethod GetFillMethod() const { return mFillMethod; }
  void SetFillMethod(FillMethod method) { mFillMethod = method; }
  // The edge or corner the fill starts from, as the fill method numbers them.
  int GetFillOrigin() const { return mFillOrigin; }
  void SetFillOrigin(int origin) { mFillOrigin = origin; }
  float GetFillAmount() const { return mFillAmount; }
  // Clamped to 0..1; a value that is not a number is refused (logged).
  void SetFillAmount(float amount);

  static void Fields(RecordFields<Image>& fields);

 private:
  std::shared_ptr<Object> mSprite;
  ImageType mType = ImageType::Simple;
  FillMethod mFillMethod = FillMethod::Radial360;
  int mFillOrigin = 0;
  float mFillAmount = 1.0f;
};

}  // namespace Engine
