/*
 * Lowers a material's alpha by the clock time passed between updates. StartCountDown sets rate,
 * value and first tick; Update then subtracts from the value until a stop condition holds.
 */
#include "game/ui/progress_bar1.h"

#include "engine/scene/scene_object.h"
#include "framework/services/tick_manager.h"

ENGINE_REGISTER(Game::ProgressBar1, "Game.ProgressBar1", Game, .Base<Engine::Component>())

namespace Game {

ProgressBar1::ProgressBar1(const ProgressBar1& other)
    : Engine::ComponentOf<ProgressBar1>(other),
      mReduce(other.mReduce),
      mReat(other.mReat),
      mLastTick(other.mLastTick) {}

void ProgressBar1::Awake() {
  mMaterial.Take(*GetSceneObject());
  mMaterial.SetAlpha(0);
}

void ProgressBar1::StartCountDown(float reduce, float t) {
  mReduce = reduce;
  mReat = t;
  mLastTick = Framework::TickManager::Tick();
  mMaterial.SetAlpha(t);
}

void ProgressBar1::ResetMaterial() {
  // A zero rate alone is enough to make Update return early.
  mReduce = 0;
  mMaterial.SetAlpha(0);
}

void ProgressBar1::Update() {
  if (mReduce <= 0 || mReat < 0) return;
  const std::int64_t now = Framework::TickManager::Tick();
  const std::int64_t elapsed = now - mLastTick;
  mLastTick = now;
  if (mReat >= 1) {
    mReduce = 0;
    return;
  }
  // At 0.001 per millisecond, 100 ms take 0.5 down to 0.4.
  mReat -= mReduce * static_cast<float>(elapsed);
  mMaterial.SetAlpha(mReat);
}

}  // namespace Game
