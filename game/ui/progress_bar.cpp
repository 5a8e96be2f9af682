/*
 * Turns elapsed clock time into a material alpha. StartCountDown stores the times and the start
 * tick, and Refresh, run then and at each Update, writes the elapsed share; a `Duration` of 0
 * means idle.
 */
#include "game/ui/progress_bar.h"

#include "engine/assets/field_registry.h"
#include "engine/scene/scene_object.h"
#include "framework/services/tick_manager.h"

ENGINE_REGISTER(Game::ProgressBar, "Game.ProgressBar", Game, .Base<Engine::Component>())
ENGINE_FIELDS(Game::ProgressBar)

namespace Game {

ProgressBar::ProgressBar(const ProgressBar& other)
    : Engine::ComponentOf<ProgressBar>(other),
      Duration(other.Duration),
      NoUseDuration(other.NoUseDuration),
      mStartTick(other.mStartTick) {}

void ProgressBar::Awake() {
  mMaterial.Take(*GetSceneObject());
}

void ProgressBar::StartCountDown(std::int64_t duration, std::int64_t noUseTime) {
  Duration = duration;
  NoUseDuration = noUseTime;
  mStartTick = Framework::TickManager::Tick();
  Refresh();
}

void ProgressBar::Update() {
  Refresh();
}

void ProgressBar::Refresh() {
  if (Duration <= 0) return;
  // With a duration of 10000 and 2000 already gone, 3000 after the start gives 5000 / 10000 = 0.5.
  const std::int64_t elapsed = NoUseDuration + Framework::TickManager::Tick() - mStartTick;
  // Strictly greater, so a tick that lands exactly on the end still draws full alpha.
  if (elapsed > Duration) {
    Duration = 0;
    return;
  }
  mMaterial.SetAlpha(static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(Duration)));
}

void ProgressBar::OnDisable() {
  Duration = 0;
  NoUseDuration = 0;
}

void ProgressBar::Fields(Engine::RecordFields<ProgressBar>& fields) {
  fields.Field("Duration", &ProgressBar::Duration).Field("NoUseDuration", &ProgressBar::NoUseDuration);
}

}  // namespace Game
