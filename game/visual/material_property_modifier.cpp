/*
 * Swings a float property of a renderer's material between two values. EaseProperty takes the
 * values and the start time, LateUpdate writes the interpolated number each frame, and
 * ResetSharedMaterial stops this and restores the material remembered in Awake, which is also the
 * one checked for the property.
 */
#include "game/visual/material_property_modifier.h"

#include "engine/scene/scene_object.h"
#include "game/visual/detail/material_pulse.h"

ENGINE_REGISTER(Game::MaterialPropertyModifier, "Game.MaterialPropertyModifier", Game,
                .Base<Engine::Component>())

namespace Game {

void MaterialPropertyModifier::Awake() {
  mRenderer = GetSceneObject()->GetComponent<Engine::MeshRenderer>();
  if (mRenderer) mSharedMaterial = mRenderer->GetSharedMaterial();
}

void MaterialPropertyModifier::EaseProperty(const PropertyEaseData* easeData) {
  if (mEasePropertyStart || !mRenderer || !easeData || !mSharedMaterial ||
      !mSharedMaterial->HasProperty(easeData->PropertyName)) {
    return;
  }
  mTempEaseData.PropertyName = easeData->PropertyName;
  mTempEaseData.StartValue = easeData->StartValue;
  mTempEaseData.EndValue = easeData->EndValue;
  mTempEaseData.Duration = easeData->Duration;
  mTimeStart = MaterialPulse::Now();
  mEasePropertyStart = true;
  mRevert = false;
}

void MaterialPropertyModifier::ResetSharedMaterial() {
  if (mRenderer) mRenderer->SetSharedMaterial(mSharedMaterial);
  mEasePropertyStart = false;
}

void MaterialPropertyModifier::LateUpdate() {
  if (!mEasePropertyStart) return;
  const float t =
      MaterialPulse::Advance(MaterialPulse::Now(), mTimeStart, mTempEaseData.Duration, mRevert);
  // A negative t marks the frame on which a leg ended; nothing is written then, and the next frame
  // continues from the new leg.
  if (t < 0 || !mRenderer->GetMaterial()) return;
  const float start = mTempEaseData.StartValue;
  // From 2 to 4 over 0.5 s, 0.1 s into the forward leg gives t = 0.2 and the value 2.4.
  mRenderer->GetMaterial()->SetFloat(mTempEaseData.PropertyName,
                                     start + (mTempEaseData.EndValue - start) * t);
}

}  // namespace Game
