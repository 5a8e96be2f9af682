/*
 * Derives the time from the tick difference since StartTimer rather than adding up frames, so
 * skipped frames lose nothing. StartTimer writes the first text itself, and Update then refreshes
 * and checks for the end until the timer stops.
 */
#include "game/ui/counting_down_label.h"

#include <algorithm>

#include "engine/assets/field_registry.h"
#include "engine/scene/clone_map.h"
#include "engine/ui/text.h"
#include "framework/services/tick_manager.h"
#include "framework/services/utility_text.h"

ENGINE_REGISTER(Game::CountingDownLabel, "Game.CountingDownLabel", Game, .Base<Engine::Component>())
ENGINE_FIELDS(Game::CountingDownLabel)

namespace Game {

namespace {

// Far enough from any shown value that the first refresh writes the text.
constexpr std::int64_t kNoTextYet = -10000;
constexpr std::int64_t kTextStep = 900;

}  // namespace

void CountingDownLabel::StartTimer(std::int64_t elapsedTicks, std::int64_t duration,
                                   bool countDown, Engine::Delegate<void()> onComplete,
                                   Engine::Delegate<void()> onUpdate) {
  mElapsedTicks = elapsedTicks;
  mDuration = duration;
  mCountDown = countDown;
  mOnComplete = std::move(onComplete);
  mOnUpdate = std::move(onUpdate);
  // Fixed for the whole run, so a two-hour countdown keeps its hours field after falling below one
  // hour.
  mForceEnableHours = duration > MS_PER_HOUR;
  mStartTick = Framework::TickManager::Tick();
  mLastUpdateTextTicks = kNoTextYet;
  mRunning = true;
  // With a Label set, this first write also calls onUpdate, before StartTimer returns.
  Refresh();
}

std::int64_t CountingDownLabel::Elapsed() const {
  return mElapsedTicks + Framework::TickManager::Tick() - mStartTick;
}

void CountingDownLabel::Refresh() {
  const std::int64_t elapsed = Elapsed();
  // Held at the duration so that a late frame does not show more. For 30000 of 90000 counting
  // down, shown becomes 90000 - 30000 = 60000, one minute.
  std::int64_t shown = mDuration > 0 && elapsed > mDuration ? mDuration : elapsed;
  if (mCountDown) shown = std::max<std::int64_t>(0, mDuration - shown);
  if (!Label) return;
  const std::int64_t moved = shown - mLastUpdateTextTicks;
  // After 60000 was written, 59100 is still skipped and 59099 is written. Skipped refreshes do not
  // call onUpdate either.
  if (moved <= kTextStep && moved >= -kTextStep) return;
  Label->SetText(Framework::Utility::Text::FormatTime(shown / 1000, mForceEnableHours));
  mLastUpdateTextTicks = shown;
  if (mOnUpdate) mOnUpdate();
}

void CountingDownLabel::Update() {
  if (!mRunning) return;
  Refresh();
  if (!mRunning || mDuration <= 0 || Elapsed() <= mDuration) return;
  // Stopped before the call, so that the callback can start the next period.
  mRunning = false;
  // Moved out of the member first, so a StartTimer inside the callback can store a new one without
  // touching the one running.
  const Engine::Delegate<void()> completed = std::move(mOnComplete);
  if (completed) completed();
}

void CountingDownLabel::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(Label);
}

void CountingDownLabel::Fields(Engine::RecordFields<CountingDownLabel>& fields) {
  fields.Field("Label", &CountingDownLabel::Label);
}

}  // namespace Game
