#pragma once
// Notices when the app goes to the background and comes back, and how long it was away, also
// across restarts: the instant of each background entry is kept in LocalStorage, so the first
// foreground report of a run measures from the moment the previous run went away or quit.
//
//   EventCenter::Subscribe<OfflineTimer::Event::Online>(
//       EventCallback([](BaseEvent&) { GrantIdleIncome(OfflineTimer::OfflineDuration()); }));
//
// Instants are local wall-clock time in 100-nanosecond units since midnight at the start of
// 1 January of year 1. The host may report one trip twice (pause and focus loss, resume and
// focus); each report counts, with its own instant. Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <ratio>
#include <string_view>

#include "engine/core/delegate.h"
#include "engine/core/type_builder.h"
#include "framework/services/base_event.h"

namespace Framework {

class OfflineTimer {
  ENGINE_TYPE(OfflineTimer)

 public:
  class Event {
   public:
    Event() = delete;

    class Offline;
    class Online;
  };

  using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  // Local time now, as an instant.
  using Clock = Engine::Delegate<std::int64_t()>;

  // The stored settings key of the last background instant, as decimal text.
  static constexpr std::string_view sKeyEnterBackgroundTime = "enter_background_time";
  // 23:59:59.9999999 on 31 December 9999; a stored instant beyond it is corrupt.
  static constexpr std::int64_t kMaxInstant = 3'155'378'975'999'999'999;

  OfflineTimer() = delete;

  // Stores the instant and fires Event::Offline, unless the clock reads earlier than the last
  // foreground report.
  static void OnAppEnterBackground();
  // Measures the absence from the last background instant of this run, else from the stored
  // one; fires Event::Online when it is positive. A clock set back gives zero and no event; a
  // missing or corrupt stored instant leaves OfflineDuration as it was.
  static void OnAppEnterForeground();

  // The length of the last absence; zero until one was measured.
  static TimeSpan OfflineDuration();
  // Whether the last report was a foreground one; false at start.
  static bool Online();

  // Back to the state at process start, reading the time from `clock` (the device's local clock
  // when empty). Tests play several runs of the app in one process with it.
  static void Reset(Clock clock = {});
};

class OfflineTimer::Event::Offline final : public BaseEvent {
  ENGINE_OBJECT(Offline)
 public:
  static std::shared_ptr<Offline> Create();
};

class OfflineTimer::Event::Online final : public BaseEvent {
  ENGINE_OBJECT(Online)
 public:
  static std::shared_ptr<Online> Create();
};

}  // namespace Framework
