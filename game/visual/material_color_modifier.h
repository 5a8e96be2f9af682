#pragma once
// Makes its object pulse: a colour property of the mesh renderer's material swings from the
// target material's colour to a given colour and back, `duration` seconds each way, until
// ResetSharedMaterial puts the renderer's shared material back. The shared material is the one
// the renderer had when the component woke.

#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/assets/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_of.h"

namespace Game {

class MaterialColorModifier final : public Engine::ComponentOf<MaterialColorModifier> {
  ENGINE_OBJECT(MaterialColorModifier)

 public:
  MaterialColorModifier() = default;
  MaterialColorModifier(const MaterialColorModifier& other) : ComponentOf(other) {}

  // Ignored while a pulse runs, without a renderer, or when `targetMaterial` has no property
  // `colorPropertyName`. Otherwise the renderer takes `targetMaterial` and the pulse starts
  // from its colour towards `targetColor`.
  void EaseColor(const std::shared_ptr<Engine::Material>& targetMaterial,
                 const std::string& colorPropertyName, float duration,
                 const glm::vec4& targetColor);
  void ResetSharedMaterial();
  bool IsEasing() const { return mEaseColorStart; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  std::shared_ptr<Engine::MeshRenderer> mRenderer;
  std::shared_ptr<Engine::Material> mSharedMaterial;
  std::string mColorPropertyName;
  glm::vec4 mDefaultColor{1.0f};
  glm::vec4 mTempColor{1.0f};
  float mDuration = 0.0f;
  double mTimeStart = 0.0;
  bool mEaseColorStart = false;
  bool mRevert = false;
};

}  // namespace Game
