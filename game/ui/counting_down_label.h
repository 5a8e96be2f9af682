#pragma once
// A running clock on a text label, counting up or down in framework ticks (milliseconds): the
// text ("mm:ss", or "hh:mm:ss" when forced or the duration is above an hour) is rewritten only
// when the shown time moved by more than 900 ms, and the end of the duration is reported once.
//
//   label->StartTimer(30000, 90000, true, onDone, {});  // 01:00 down to 00:00

#include <cstdint>
#include <memory>

#include "engine/core/delegate.h"
#include "engine/scene/component_of.h"

namespace Engine {
class Text;
template <class T>
class RecordFields;
}  // namespace Engine

namespace Game {

class CountingDownLabel : public Engine::ComponentOf<CountingDownLabel> {
  ENGINE_OBJECT(CountingDownLabel)

 public:
  static constexpr std::int64_t MS_PER_HOUR = 3600000;

  std::shared_ptr<Engine::Text> Label;

  CountingDownLabel() = default;
  // Copies the label; the copy is not running.
  CountingDownLabel(const CountingDownLabel& other)
      : Engine::ComponentOf<CountingDownLabel>(other), Label(other.Label) {}

  // `duration` 0 or less: no end.
  void StartTimer(std::int64_t elapsedTicks, std::int64_t duration, bool countDown,
                  Engine::Delegate<void()> onComplete, Engine::Delegate<void()> onUpdate);
  bool IsRunning() const { return mRunning; }

  void RemapReferences(const Engine::CloneMap& map) override;
  static void Fields(Engine::RecordFields<CountingDownLabel>& fields);

 protected:
  void Update() override;

 private:
  std::int64_t Elapsed() const;
  void Refresh();

  std::int64_t mStartTick = 0;
  std::int64_t mElapsedTicks = 0;
  std::int64_t mDuration = 0;
  bool mCountDown = false;
  Engine::Delegate<void()> mOnComplete;
  Engine::Delegate<void()> mOnUpdate;
  std::int64_t mLastUpdateTextTicks = 0;
  bool mRunning = false;
  bool mForceEnableHours = false;
};

}  // namespace Game
