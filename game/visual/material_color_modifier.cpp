/*
 * Swings a material colour back and forth on a renderer. EaseColor records the two end colours and
 * the start time, LateUpdate turns the elapsed time into a blend each frame, and
 * ResetSharedMaterial ends the pulse with the material remembered in Awake.
 */
#include "game/visual/material_color_modifier.h"

#include <glm/common.hpp>

#include "engine/scene/scene_object.h"
#include "game/visual/detail/material_pulse.h"

ENGINE_REGISTER(Game::MaterialColorModifier, "Game.MaterialColorModifier", Game,
                .Base<Engine::Component>())

namespace Game {

void MaterialColorModifier::Awake() {
  mRenderer = GetSceneObject()->GetComponent<Engine::MeshRenderer>();
  if (mRenderer) mSharedMaterial = mRenderer->GetSharedMaterial();
}

void MaterialColorModifier::EaseColor(const std::shared_ptr<Engine::Material>& targetMaterial,
                                      const std::string& colorPropertyName, float duration,
                                      const glm::vec4& targetColor) {
  if (mEaseColorStart || !mRenderer || !targetMaterial ||
      !targetMaterial->HasProperty(colorPropertyName)) {
    return;
  }
  mRenderer->SetSharedMaterial(targetMaterial);
  mTimeStart = MaterialPulse::Now();
  mDuration = duration;
  mTempColor = targetColor;
  mColorPropertyName = colorPropertyName;
  // The swing's near end is read from the target before any frame writes a colour.
  mDefaultColor = targetMaterial->GetColor(colorPropertyName);
  mEaseColorStart = true;
  mRevert = false;
}

void MaterialColorModifier::ResetSharedMaterial() {
  if (mRenderer) mRenderer->SetSharedMaterial(mSharedMaterial);
  mEaseColorStart = false;
}

void MaterialColorModifier::LateUpdate() {
  if (!mEaseColorStart) return;
  const float t = MaterialPulse::Advance(MaterialPulse::Now(), mTimeStart, mDuration, mRevert);
  if (t < 0 || !mRenderer->GetMaterial()) return;
  // For example, 0.2 s into a reversed leg of 0.8 s, t is 1 - 0.25 = 0.75, three quarters of the
  // way to mTempColor.
  mRenderer->GetMaterial()->SetColor(mColorPropertyName, glm::mix(mDefaultColor, mTempColor, t));
}

}  // namespace Game
