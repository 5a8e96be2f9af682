#pragma once
// A mesh shown in the scene at its object's place: a quad of `size` units in the object's XY
// plane, centred on it, painted with its material's "_MainTex" texture (stretched over it) times
// its "_Color" colour (white when the material has none); without a texture the quad is filled
// with the colour. Mesh renderers sort with sprite renderers: by sorting order, then the farther
// first.
//
// The renderer's material is shared until code asks for its own: GetMaterial() makes (once) a
// copy of the shared material that only this renderer uses, so changing it leaves the asset and
// the other renderers as they were; SetSharedMaterial puts a material back and drops the copy.

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <span>

#include "engine/assets/material.h"
#include "engine/scene/component_of.h"

namespace Engine {

template <class T>
class RecordFields;

class MeshRenderer final : public ComponentOf<MeshRenderer> {
  ENGINE_OBJECT(MeshRenderer)

 public:
  inline static const std::string kColorProperty = "_Color";
  inline static const std::string kTextureProperty = "_MainTex";

  MeshRenderer() = default;
  // A copy shares the material as shared: its own copy, if it wants one, is made anew.
  MeshRenderer(const MeshRenderer& other)
      : ComponentOf(other),
        mMaterial(other.mMaterial),
        mSize(other.mSize),
        mSortingOrder(other.mSortingOrder) {}

  // What is drawn: the renderer's own copy when it has one, else the shared material.
  const std::shared_ptr<Material>& GetSharedMaterial() const { return mMaterial; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // The renderer's own copy, made from the shared material on first use; null without one.
  const std::shared_ptr<Material>& GetMaterial();
  bool HasOwnMaterial() const { return mOwnsMaterial; }

  const glm::vec2& GetSize() const { return mSize; }
  void SetSize(const glm::vec2& size) { mSize = size; }
  int GetSortingOrder() const { return mSortingOrder; }
  void SetSortingOrder(int order) { mSortingOrder = order; }

  // Live mesh renderers in the order they went live.
  static std::span<MeshRenderer* const> AllRenderers();
  std::uint64_t LiveSequence() const { return mLiveSequence; }

  static void Fields(RecordFields<MeshRenderer>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> mMaterial;
  bool mOwnsMaterial = false;
  glm::vec2 mSize{1.0f};
  int mSortingOrder = 0;
  std::uint64_t mLiveSequence = 0;
};

}  // namespace Engine
