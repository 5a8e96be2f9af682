#include "framework/i18n/timer_label.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/assets/field_registry.h"
#include "engine/scene/clone_map.h"
#include "framework/i18n/i18n_text.h"
#include "framework/services/tick_manager.h"
#include "framework/services/utility_text.h"

ENGINE_REGISTER(Framework::TimerLabel, "Framework.TimerLabel", Framework,
                .Base<Engine::Component>())
ENGINE_FIELDS(Framework::TimerLabel)

namespace Framework {

namespace {

// Below a change of this many ticks the text stays as it is.
constexpr std::int64_t kTextStep = 900;
// Far enough from any shown value that the first refresh writes the text.
constexpr std::int64_t kNoTextYet = -10000;
// The bar never looks empty.
constexpr float kMinimumProgress = 0.05f;
constexpr std::int64_t kTicksPerSecond = 1000;

// Tick counts come from the script; a far-off value must saturate, not wrap.
std::int64_t Plus(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max()
               : std::numeric_limits<std::int64_t>::min();
}

std::int64_t Minus(std::int64_t a, std::int64_t b) {
  std::int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<std::int64_t>::max()
               : std::numeric_limits<std::int64_t>::min();
}

bool MovedBy(std::int64_t from, std::int64_t to, std::int64_t step) {
  const std::int64_t moved = Minus(to, from);
  return moved > step || moved < -step;
}

}  // namespace

void TimerLabel::Fields(Engine::RecordFields<TimerLabel>& fields) {
  fields.Field("Label", &TimerLabel::Label).Field("ProgressBar", &TimerLabel::ProgressBar);
}

void TimerLabel::StartTimer(std::int64_t elapsedTicks, std::int64_t duration, bool countDown,
                            CompleteCallback onComplete, UpdateCallback onUpdate) {
  mElapsedTicks = elapsedTicks;
  mDuration = duration;
  mCountDown = countDown;
  mOnComplete = std::move(onComplete);
  mOnUpdate = std::move(onUpdate);
  mStartTick = TickManager::Tick();
  mLastUpdateTextTicks = kNoTextYet;
  mRunning = true;
  Refresh();
}

void TimerLabel::Refresh() {
  const std::int64_t shown = ShownTicks();
  if (ProgressBar) ShowProgress(shown);
  if (Label && MovedBy(mLastUpdateTextTicks, shown, kTextStep)) {
    ShowText(shown);
    mLastUpdateTextTicks = shown;
  }
}

void TimerLabel::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(Label);
  map.Remap(ProgressBar);
}

void TimerLabel::Update() {
  if (!mRunning) return;
  Refresh();
  // Callbacks run from copies: one that restarts the label replaces the stored original.
  if (mOnUpdate) {
    const UpdateCallback onUpdate = mOnUpdate;
    onUpdate(Elapsed());
  }
  // The update callback may have restarted the label: judge the period that runs now.
  if (!mRunning || mDuration < 1 || Elapsed() <= mDuration) return;
  // Stopped before the call, so that the callback can start the next period.
  mRunning = false;
  const CompleteCallback onComplete = std::move(mOnComplete);
  if (onComplete) onComplete();
}

std::int64_t TimerLabel::Elapsed() const {
  return Plus(mElapsedTicks, TickManager::Tick() - mStartTick);
}

std::int64_t TimerLabel::ShownTicks() const {
  const std::int64_t elapsed = Elapsed();
  const std::int64_t value = mDuration >= 1 && elapsed > mDuration ? mDuration : elapsed;
  return mCountDown ? std::max<std::int64_t>(0, Minus(mDuration, value)) : value;
}

void TimerLabel::ShowProgress(std::int64_t shown) {
  const float fraction =
      mDuration <= 0
          ? kMinimumProgress
          : std::max(kMinimumProgress, static_cast<float>(shown) / static_cast<float>(mDuration));
  ProgressBar->SetValue(fraction);
}

void TimerLabel::ShowText(std::int64_t shown) {
  std::string text = Utility::Text::FormatTime(shown / kTicksPerSecond, mForceEnableHours);
  if (auto localized = std::dynamic_pointer_cast<I18nText>(Label)) {
    localized->SetTextFormatArgs({Engine::Value(std::move(text))});
  } else {
    Label->SetText(std::move(text));
  }
}

}  // namespace Framework
