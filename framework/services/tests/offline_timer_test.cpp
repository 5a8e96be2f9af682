/*
 * Drives OfflineTimer with a hand-set clock through trips to the background and back, and checks
 * the stored instant, the online state, the measured absence and the events raised. Entering the
 * background stores the current instant as decimal text; entering the foreground subtracts that
 * stored instant from the clock. Because the instant lives in the settings file, the absence can
 * be measured across a restart, which the fixture imitates by reopening the file and resetting the
 * timer.
 */
#include "framework/services/offline_timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/stored_settings.h"
#include "framework/services/event_center.h"
#include "framework/services/local_storage.h"
#include "framework/services/utility_date_time.h"

using Framework::BaseEvent;
using Framework::EventCallback;
using Framework::EventCenter;
using Framework::LocalStorage;
using Framework::OfflineTimer;
using Journal = std::vector<std::string>;
using TimeSpan = OfflineTimer::TimeSpan;

namespace {

// One minute in TimeSpan ticks. Deriving it with duration_cast keeps the constants right whatever
// the period of TimeSpan is.
constexpr std::int64_t kMinute =
    std::chrono::duration_cast<TimeSpan>(std::chrono::minutes(1)).count();
constexpr std::int64_t kSecond = kMinute / 60;
// 1 May 2024, 12:00 local time.
constexpr std::int64_t kNoon = 638'501'616'000'000'000;
const std::string kKey(OfflineTimer::sKeyEnterBackgroundTime);

// The device's clock is `now`; events are written down with the absence in seconds. The settings
// live in a real file in a fresh folder, so a restart reopens it.
class OfflineTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "offline_timer_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mFolder = pattern;
    // Restart also does the first opening of the store, so a test begins in the same state as a
    // new run.
    Restart();
    EventCenter::Subscribe<OfflineTimer::Event::Offline>(mOnOffline);
    EventCenter::Subscribe<OfflineTimer::Event::Online>(mOnOnline);
  }
  void TearDown() override {
    // The callbacks and the clock capture this fixture, so they are taken out before it is
    // destroyed.
    EventCenter::Unsubscribe<OfflineTimer::Event::Offline>(mOnOffline);
    EventCenter::Unsubscribe<OfflineTimer::Event::Online>(mOnOnline);
    OfflineTimer::Reset();
    LocalStorage::Detach();
    store.reset();
    std::filesystem::remove_all(mFolder);
  }

  // A new run of the app: the settings file opened again, the tracker as at process start.
  void Restart() {
    LocalStorage::Detach();
    store.reset();
    store = std::make_shared<Engine::StoredSettings>(mFolder / "settings.db");
    LocalStorage::Attach(store);
    // The lambda reads the member at the moment of the call, so a test moves time just by
    // assigning to it.
    OfflineTimer::Reset([this] { return now; });
  }

  void Background(std::int64_t at) {
    // The clock is set before the report, because the timer reads it during the call.
    now = at;
    OfflineTimer::OnAppEnterBackground();
  }
  void Foreground(std::int64_t at) {
    now = at;
    OfflineTimer::OnAppEnterForeground();
  }

  std::shared_ptr<Engine::StoredSettings> store;
  std::int64_t now = 0;
  Journal events;

 private:
  EventCallback mOnOffline = [this](BaseEvent&) { events.push_back("offline"); };
  EventCallback mOnOnline = [this](BaseEvent&) {
    // The duration is read while the event is being handled, so the timer must have updated it
    // before raising the event.
    events.push_back("online " + std::to_string(OfflineTimer::OfflineDuration().count() / kSecond));
  };
  std::filesystem::path mFolder;
};

}  // namespace

TEST_F(OfflineTimerTest, TenMinutesInTheBackground) {
  Foreground(kNoon);  // start-up, nothing stored yet
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(OfflineTimer::Online());
  Background(kNoon + kMinute);
  EXPECT_FALSE(OfflineTimer::Online());
  EXPECT_EQ(store->GetString(kKey), std::to_string(kNoon + kMinute));
  // Minute 11 less the stored minute 1 is 10 minutes, written to the journal as 600 seconds.
  Foreground(kNoon + 11 * kMinute);
  EXPECT_TRUE(OfflineTimer::Online());
  EXPECT_EQ(OfflineTimer::OfflineDuration(), std::chrono::minutes(10));
  EXPECT_EQ(events, (Journal{"offline", "online 600"}));
}

TEST_F(OfflineTimerTest, TheFirstForegroundOfARunMeasuresFromTheStoredInstant) {
  Foreground(kNoon);
  Background(kNoon + kMinute);  // the previous run goes away and is killed
  Restart();
  // Drops the "offline" entry of the killed run, so that only events after the restart are
  // compared.
  events.clear();
  // 181 minutes less the stored 1 is 180 minutes, or 10800 seconds.
  Foreground(kNoon + 181 * kMinute);
  EXPECT_EQ(OfflineTimer::OfflineDuration(), std::chrono::hours(3));
  EXPECT_EQ(events, (Journal{"online 10800"}));
}

TEST_F(OfflineTimerTest, RepeatedReportsOfOneTripEachCountWithTheirOwnInstant) {
  Foreground(kNoon);
  Background(kNoon + 60 * kSecond);  // pause
  // The second report raises its own event and overwrites the stored instant with second 61.
  Background(kNoon + 61 * kSecond);  // focus lost
  EXPECT_EQ(store->GetString(kKey), std::to_string(kNoon + 61 * kSecond));
  Foreground(kNoon + 300 * kSecond);  // resume
  EXPECT_TRUE(OfflineTimer::Online());
  // The stored instant is still there after the first return, so both returns measure from second
  // 61: 300 - 61 = 239 and 301 - 61 = 240.
  Foreground(kNoon + 301 * kSecond);  // focus regained
  EXPECT_EQ(events, (Journal{"offline", "offline", "online 239", "online 240"}));
}

TEST_F(OfflineTimerTest, AClockSetBackGivesZeroAndNoEvent) {
  Foreground(kNoon);
  Background(kNoon + kMinute);
  Foreground(kNoon + 3 * kMinute);
  ASSERT_EQ(OfflineTimer::OfflineDuration(), std::chrono::minutes(2));
  Background(kNoon + 4 * kMinute);
  // The clock now lies before the instant stored at minute 4. The duration becomes zero instead of
  // keeping the earlier two minutes, and no online event is raised, yet the state still turns
  // online.
  Foreground(kNoon - 60 * kMinute);  // set back during the absence
  EXPECT_EQ(OfflineTimer::OfflineDuration(), TimeSpan::zero());
  EXPECT_TRUE(OfflineTimer::Online());
  // Minute -61 is before the last foreground at minute -60, so the state changes without an event.
  // The second "offline" in the journal belongs to minute 4.
  Background(kNoon - 61 * kMinute);  // still earlier than the last foreground
  EXPECT_FALSE(OfflineTimer::Online());
  EXPECT_EQ(events, (Journal{"offline", "online 120", "offline"}));
}

TEST_F(OfflineTimerTest, ACorruptOrOutOfRangeStoredInstantCountsAsNone) {
  struct Case {
    std::string stored;
    Journal expected;
  };
  // Text that is not a valid instant must give no event and a zero duration. The last case is a
  // good value, five seconds before noon, which shows that the loop would notice a real absence.
  const Case cases[] = {
      {"", {}},
      {"abc", {}},
      {"12abc", {}},
      {"-1", {}},
      {"3155378976000000000", {}},   // one past 31 December 9999
      {"99999999999999999999", {}},  // beyond 64 bits
      {std::to_string(kNoon - 5 * kSecond), {"online 5"}},
  };
  for (const Case& c : cases) {
    store->SetString(kKey, c.stored);
    // Restart drops the store, which saves it, so the planted text is read back from the file.
    Restart();
    events.clear();
    Foreground(kNoon);
    EXPECT_EQ(events, c.expected) << '"' << c.stored << '"';
    EXPECT_EQ(OfflineTimer::OfflineDuration(),
              c.expected.empty() ? TimeSpan::zero() : std::chrono::seconds(5))
        << '"' << c.stored << '"';
  }
  store->SetInt(kKey, 5);  // another kind than the decimal text
  Restart();
  Foreground(kNoon);
  EXPECT_EQ(OfflineTimer::OfflineDuration(), TimeSpan::zero());
}

TEST_F(OfflineTimerTest, TheDeviceClockCountsLocalTimeFromYearOne) {
  using namespace std::chrono;
  // The calendar days between 1 January of year 1 and the Unix epoch, which move a count starting
  // in 1970 to one starting in year 1.
  constexpr auto kYearOneToUnix =
      sys_days{year{1970} / January / 1} - sys_days{year{1} / January / 1};
  // Without an argument the timer goes back to the device's clock instead of the fixture's.
  OfflineTimer::Reset();
  OfflineTimer::OnAppEnterBackground();
  const std::int64_t expected = duration_cast<TimeSpan>(kYearOneToUnix).count() +
                                Framework::Utility::DateTime::LocalTicks(system_clock::now());
  const std::int64_t stored = std::stoll(store->GetString(kKey));
  // The two clock readings happen at slightly different moments, hence the five seconds. Doubles
  // of this size are 128 ticks apart, which is far below that tolerance.
  EXPECT_NEAR(static_cast<double>(stored), static_cast<double>(expected), 5.0 * kSecond);
}
