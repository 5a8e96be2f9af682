// The request identity and the server clock. Both are process-wide and never reset, so the
// clock tests only ever move it to times newer than any seen, and bound what they read by
// client clock readings taken around it.
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/net/net.h"
#include "framework/services/utility_date_time.h"

namespace {

using Framework::ServerInfo;
using Framework::ServerTime;

std::int64_t ClientNow() {
  return Framework::Utility::DateTime::GetTimeStampMs();
}

// A server time newer than any synchronised so far, a day ahead of the current estimate.
std::int64_t Newer() {
  return ServerTime::GetTimeStampMs() + 86'400'000;
}

TEST(ServerInfo, StartsWithDefaultsAndKeepsWhatIsSet) {
  EXPECT_EQ(ServerInfo::Signature(), "");
  EXPECT_EQ(ServerInfo::VersionName(), "0.0.1");
  EXPECT_EQ(ServerInfo::VersionCode(), 1);
  ServerInfo::SetSignature("sig");
  ServerInfo::SetVersionName("2.0.0");
  ServerInfo::SetVersionCode(20);
  EXPECT_EQ(ServerInfo::Signature(), "sig");
  EXPECT_EQ(ServerInfo::VersionName(), "2.0.0");
  EXPECT_EQ(ServerInfo::VersionCode(), 20);
  ServerInfo::SetSignature("");
  ServerInfo::SetVersionName("0.0.1");
  ServerInfo::SetVersionCode(1);
}

TEST(ServerTime, ANewerServerTimeSetsTheOffset) {
  const std::int64_t server = Newer();
  const std::int64_t before = ClientNow();
  ServerTime::SynchronizeServerTimestamp(server);
  const std::int64_t estimate = ServerTime::GetTimeStampMs();
  const std::int64_t after = ClientNow();
  EXPECT_GE(estimate, server);
  EXPECT_LE(estimate, server + (after - before));
}

TEST(ServerTime, OlderEqualAndMissingServerTimesChangeNothing) {
  const std::int64_t server = Newer();
  const std::int64_t before = ClientNow();
  ServerTime::SynchronizeServerTimestamp(server);
  ServerTime::SynchronizeServerTimestamp(server - 3'600'000);
  ServerTime::SynchronizeServerTimestamp(server);
  ServerTime::SynchronizeServerTimestamp(0);
  const std::int64_t estimate = ServerTime::GetTimeStampMs();
  const std::int64_t after = ClientNow();
  EXPECT_GE(estimate, server);
  EXPECT_LE(estimate, server + (after - before));
}

TEST(ServerTime, SecondsAreTheMillisecondsTruncated) {
  ServerTime::SynchronizeServerTimestamp(Newer());
  const std::int64_t before = ServerTime::GetTimeStampMs();
  const std::int64_t seconds = ServerTime::GetTimeStamp();
  const std::int64_t after = ServerTime::GetTimeStampMs();
  EXPECT_GE(seconds, before / 1000);
  EXPECT_LE(seconds, after / 1000);
}

}  // namespace
