/*
 * Records when the app is reported to leave and to return, and derives the length of the absence.
 * One process-wide State holds both instants, the last duration and the clock; the background
 * instant also goes to LocalStorage, where the first foreground report of a later run finds it.
 * Both reports update the state before they fire, so subscribers read current values. A store must
 * be attached to LocalStorage before the first report.
 */
#include "framework/services/offline_timer.h"

#include <utility>

#include "framework/services/event_center.h"
#include "framework/services/event_pool.h"
#include "framework/services/local_storage.h"
#include "framework/services/utility_date_time.h"

ENGINE_REGISTER(Framework::OfflineTimer, "Framework.OfflineTimer", Framework, .AsStatic())
ENGINE_REGISTER(Framework::OfflineTimer::Event::Offline, "Framework.OfflineTimer.Event.Offline",
                Framework, .Base<Framework::BaseEvent>())
ENGINE_REGISTER(Framework::OfflineTimer::Event::Online, "Framework.OfflineTimer.Event.Online",
                Framework, .Base<Framework::BaseEvent>())

namespace Framework {

namespace {

using TimeSpan = OfflineTimer::TimeSpan;

// Doubles as the mark for an instant not recorded yet.
constexpr std::int64_t kZeroInstant = 0;

// The instant of UnixDateTimeBegin.
constexpr std::int64_t kUnixBeginInstant =
    std::chrono::duration_cast<TimeSpan>(
        Utility::DateTime::UnixDateTimeBegin -
        std::chrono::local_days{std::chrono::year{1} / std::chrono::January / 1})
        .count();

std::int64_t DeviceNow() {
  // Moves ticks counted from UnixDateTimeBegin to the year 1 origin that stored instants use.
  return kUnixBeginInstant + Utility::DateTime::LocalTicks(std::chrono::system_clock::now());
}

struct State {
  std::int64_t mEnterBackgroundTime = kZeroInstant;
  std::int64_t mEnterForegroundTime = kZeroInstant;
  TimeSpan mOfflineDuration{0};
  bool mOnline = false;
  OfflineTimer::Clock clock;
};

State& Tracking() {
  static State sState;
  return sState;
}

std::int64_t Now(const State& state) {
  return state.clock ? state.clock() : DeviceNow();
}

// The instant the previous run went to the background, or zero when none is stored or the
// stored text is not a valid instant.
std::int64_t StoredBackgroundTime() {
  const std::int64_t stored = LocalStorage::GetLong(OfflineTimer::sKeyEnterBackgroundTime, 0);
  // The bounds also keep the later subtraction from a present-day instant from overflowing.
  return stored < 0 || stored > OfflineTimer::kMaxInstant ? kZeroInstant : stored;
}

}  // namespace

void OfflineTimer::OnAppEnterBackground() {
  State& state = Tracking();
  state.mOnline = false;
  state.mEnterBackgroundTime = Now(state);
  LocalStorage::SetLong(sKeyEnterBackgroundTime, state.mEnterBackgroundTime);
  // The process may be killed at any moment in the background.
  LocalStorage::Save();
  // Before any foreground report that instant is 0, so the event fires then too. A reading equal
  // to the foreground instant gives 0 and fires nothing.
  if (state.mEnterBackgroundTime - state.mEnterForegroundTime >= 1) {
    EventCenter::Fire(Event::Offline::Create());
  }
}

void OfflineTimer::OnAppEnterForeground() {
  State& state = Tracking();
  state.mOnline = true;
  state.mEnterForegroundTime = Now(state);
  // Storage is consulted only while this run has no background instant. A repeated foreground
  // report measures from the same one: background at 1000, then foreground at 1600 and 1700, gives
  // 600 and then 700.
  if (state.mEnterBackgroundTime == kZeroInstant) {
    state.mEnterBackgroundTime = StoredBackgroundTime();
  }
  if (state.mEnterBackgroundTime == kZeroInstant) return;
  state.mOfflineDuration = TimeSpan(state.mEnterForegroundTime - state.mEnterBackgroundTime);
  if (state.mOfflineDuration <= TimeSpan::zero()) {
    state.mOfflineDuration = TimeSpan::zero();
    return;
  }
  EventCenter::Fire(Event::Online::Create());
}

OfflineTimer::TimeSpan OfflineTimer::OfflineDuration() {
  return Tracking().mOfflineDuration;
}

bool OfflineTimer::Online() {
  return Tracking().mOnline;
}

void OfflineTimer::Reset(Clock clock) {
  // Replaces the whole state, clock included, so the new clock is set afterwards. The instant in
  // LocalStorage stays, which lets a simulated next run find it.
  Tracking() = State{};
  Tracking().clock = std::move(clock);
}

std::shared_ptr<OfflineTimer::Event::Offline> OfflineTimer::Event::Offline::Create() {
  return EventPool::Acquire<Offline>();
}

std::shared_ptr<OfflineTimer::Event::Online> OfflineTimer::Event::Online::Create() {
  return EventPool::Acquire<Online>();
}

}  // namespace Framework
