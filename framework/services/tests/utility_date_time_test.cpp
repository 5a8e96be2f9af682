#include "framework/services/utility_date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using DateTime = Framework::Utility::DateTime;
using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

// Puts the process in a POSIX time zone for one test ("XYZ-8" is eight hours east of UTC).
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) mOld = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (mOld) {
      setenv("TZ", mOld->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> mOld;
};

constexpr sys_days kDay = 2024y / March / 1;  // 1709251200 s after the epoch

}  // namespace

TEST(UtilityDateTime, StampsAreLocalWallClockTime) {
  TimeZone zone("XYZ-8");
  EXPECT_EQ(DateTime::GetTimeStamp(kDay), 1709251200 + 8 * 3600);
  EXPECT_EQ(DateTime::GetTimeStampMs(kDay + 1234ms), (1709251200LL + 8 * 3600) * 1000 + 1234);
  const auto unixNow = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(static_cast<double>(DateTime::GetTimeStamp() - unixNow), 8 * 3600, 2);

  TimeZone west("XYZ+5");
  EXPECT_EQ(DateTime::GetTimeStamp(kDay), 1709251200 - 5 * 3600);
}

TEST(UtilityDateTime, TheOffsetIsTheOneInForceAtTheInstant) {
  TimeZone zone("EST5EDT,M3.2.0,M11.1.0");
  const sys_days winter = 2024y / January / 15;
  const sys_days summer = 2024y / July / 15;
  EXPECT_EQ(DateTime::GetTimeStamp(winter),
            duration_cast<seconds>(winter.time_since_epoch()).count() - 5 * 3600);
  EXPECT_EQ(DateTime::GetTimeStamp(summer),
            duration_cast<seconds>(summer.time_since_epoch()).count() - 4 * 3600);
}

TEST(UtilityDateTime, StampsRoundToTheNearestWithHalvesToEven) {
  TimeZone zone("UTC0");
  const struct {
    system_clock::time_point instant;
    std::int64_t seconds;
    std::int64_t milliseconds;
  } cases[] = {
      {kDay + 500ms, 1709251200, 1709251200500},       // even second: half goes down
      {kDay + 1s + 500ms, 1709251202, 1709251201500},  // odd second: half goes up
      {kDay + 499999us, 1709251200, 1709251200500},    // 0.4999990 s
      {kDay + 500100ns, 1709251200, 1709251200001},    // 0.5001 ms rounds up
      {kDay + 2500us, 1709251200, 1709251200002},      // 2.5 ms: to even 2
      {kDay + 3500us, 1709251200, 1709251200004},      // 3.5 ms: to even 4
      {kDay + 500001us, 1709251201, 1709251200500},    // just past half a second
      {sys_days{} - 1500ms, -2, -1500},                // before 1970: -1.5 s to even -2
      {sys_days{} - 500ms, 0, -500},                   // -0.5 s to even 0
  };
  for (const auto& c : cases) {
    const auto offset = (c.instant - kDay).count();
    EXPECT_EQ(DateTime::GetTimeStamp(c.instant), c.seconds) << offset;
    EXPECT_EQ(DateTime::GetTimeStampMs(c.instant), c.milliseconds) << offset;
  }
}
