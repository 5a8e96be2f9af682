#pragma once
// Shows a running or counting-down time ("hh:mm:ss") in a text control and, optionally, the
// part of the period gone by on a slider. Measured in framework ticks (TickManager), so it runs
// on the frame clock, and rewritten only when the shown value moved by more than 900 ticks, so
// the text is rebuilt about once a second. A localised label (I18nText) gets the time as its
// entry's only format argument; a plain one shows the time itself.
//
//   label->StartTimer(0, 60000, true, onDone, {});  // "00:01:00" down to "00:00:00"
//
// Advanced only while the component is active and enabled; a stopped label keeps its text.

#include <cstdint>
#include <memory>

#include "engine/assets/record_fields.h"
#include "engine/core/delegate.h"
#include "engine/scene/component_of.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Framework {

class TimerLabel : public Engine::ComponentOf<TimerLabel> {
  ENGINE_OBJECT(TimerLabel)

 public:
  using CompleteCallback = Engine::Delegate<void()>;
  // Receives the raw elapsed ticks, neither clamped nor counted down.
  using UpdateCallback = Engine::Delegate<void(std::int64_t)>;

  std::shared_ptr<Engine::Text> Label;
  std::shared_ptr<Engine::Slider> ProgressBar;

  TimerLabel() = default;
  TimerLabel(const TimerLabel&) = default;

  // (Re)starts the period: `elapsedTicks` already gone by, `duration` ticks in all (0 or less:
  // open-ended), shown as remaining time when `countDown`. Refreshes at once. `onComplete` comes
  // on the first frame at which more than `duration` ticks have elapsed, and the label stops.
  void StartTimer(std::int64_t elapsedTicks, std::int64_t duration, bool countDown,
                  CompleteCallback onComplete = {}, UpdateCallback onUpdate = {});
  // Shows the current value on the bar and, when it moved enough, on the label.
  void Refresh();
  bool IsRunning() const { return mRunning; }

  void RemapReferences(const Engine::CloneMap& map) override;
  static void Fields(Engine::RecordFields<TimerLabel>& fields);

 protected:
  void Update() override;

 private:
  std::int64_t Elapsed() const;
  // The value shown: elapsed or remaining ticks, within the period.
  std::int64_t ShownTicks() const;
  void ShowProgress(std::int64_t shown);
  void ShowText(std::int64_t shown);

  bool mCountDown = false;
  bool mRunning = false;
  bool mForceEnableHours = true;
  std::int64_t mStartTick = 0;
  std::int64_t mElapsedTicks = 0;
  std::int64_t mDuration = 0;
  std::int64_t mLastUpdateTextTicks = 0;
  CompleteCallback mOnComplete;
  UpdateCallback mOnUpdate;
};

}  // namespace Framework
