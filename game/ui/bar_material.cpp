/*
 * Clones a graphic's material and afterwards reads and writes the alpha on that clone, so Take has
 * to come before Alpha and SetAlpha have an effect.
 */
#include "game/ui/bar_material.h"

#include "engine/assets/material.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

namespace Game {

void BarMaterial::Take(const Engine::SceneObject& object) {
  const auto graphic = object.GetComponent<Engine::Graphic>();
  if (!graphic || !graphic->GetMaterial()) {
    // Drops the copy of an earlier Take, so Alpha then gives 0.
    mMaterial.reset();
    return;
  }
  mMaterial = graphic->GetMaterial()->Clone();
  graphic->SetMaterial(mMaterial);
}

float BarMaterial::Alpha() const {
  return mMaterial ? mMaterial->GetColor(kMainColor).a : 0.0f;
}

void BarMaterial::SetAlpha(float alpha) {
  if (!mMaterial) return;
  glm::vec4 color = mMaterial->GetColor(kMainColor);
  color.a = alpha;
  mMaterial->SetColor(kMainColor, color);
}

}  // namespace Game
