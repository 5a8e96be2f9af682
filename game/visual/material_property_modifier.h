#pragma once
// Makes its object pulse: a number property of the mesh renderer's own material swings from the
// ease data's start value to its end value and back, Duration seconds each way, until
// ResetSharedMaterial puts the renderer's shared material back. The shared material is the one
// the renderer had when the component woke; only a property it has can pulse.

#include <memory>

#include "engine/assets/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_of.h"
#include "game/visual/property_ease_data.h"

namespace Game {

class MaterialPropertyModifier final : public Engine::ComponentOf<MaterialPropertyModifier> {
  ENGINE_OBJECT(MaterialPropertyModifier)

 public:
  MaterialPropertyModifier() = default;
  MaterialPropertyModifier(const MaterialPropertyModifier& other) : ComponentOf(other) {}

  // Ignored while a pulse runs, without a renderer or data, or when the shared material has no
  // property of the data's name. Always starts with the forward leg. The data is copied.
  void EaseProperty(const PropertyEaseData* easeData);
  void ResetSharedMaterial();
  bool IsEasing() const { return mEasePropertyStart; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  std::shared_ptr<Engine::MeshRenderer> mRenderer;
  std::shared_ptr<Engine::Material> mSharedMaterial;
  PropertyEaseData mTempEaseData;
  double mTimeStart = 0.0;
  bool mEasePropertyStart = false;
  bool mRevert = false;
};

}  // namespace Game
