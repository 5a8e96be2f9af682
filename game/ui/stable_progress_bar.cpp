/*
 * Shows a percentage as the alpha of a material that Awake takes from the scene object; 250
 * percent is held to 1.
 */
#include "game/ui/stable_progress_bar.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

ENGINE_REGISTER(Game::StableProgressBar, "Game.StableProgressBar", Game, .Base<Engine::Component>())

namespace Game {

void StableProgressBar::Awake() {
  mMaterial.Take(*GetSceneObject());
}

void StableProgressBar::SetPercent(std::int32_t percent) {
  mMaterial.SetAlpha(std::clamp(static_cast<float>(percent) / 100.0f, 0.0f, 1.0f));
}

}  // namespace Game
