#pragma once
// A sprite shown in the scene at its object's place: the sprite's rectangle at 100 pixels to a
// unit, in the object's XY plane, its pivot at the object's position, tinted by a colour. Among
// sprites, a higher sorting order is drawn on top; within one order the farther is drawn first.

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <span>

#include "engine/assets/sprite.h"
#include "engine/scene/component_of.h"

namespace Engine {

template <class T>
class RecordFields;

class SpriteRenderer final : public ComponentOf<SpriteRenderer> {
  ENGINE_OBJECT(SpriteRenderer)

 public:
  static constexpr float kPixelsPerUnit = 100.0f;

  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer&) = default;

  const std::shared_ptr<Sprite>& GetSprite() const { return mSprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { mSprite = std::move(sprite); }
  const glm::vec4& GetColor() const { return mColor; }
  void SetColor(const glm::vec4& color) { mColor = color; }
  int GetSortingOrder() const { return mSortingOrder; }
  void SetSortingOrder(int order) { mSortingOrder = order; }

  // Live sprite renderers in the order they went live.
  static std::span<SpriteRenderer* const> AllRenderers();
  std::uint64_t LiveSequence() const { return mLiveSequence; }

  static void Fields(RecordFields<SpriteRenderer>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Sprite> mSprite;
  glm::vec4 mColor{1.0f};
  int mSortingOrder = 0;
  std::uint64_t mLiveSequence = 0;
};

}  // namespace Engine
