/*
 * Estimates server time by pairing the newest server timestamp with the client clock read on its
 * arrival.
 */
#include "framework/net/server_time.h"

#include "framework/services/utility_date_time.h"

ENGINE_REGISTER(Framework::ServerTime, "Framework.ServerTime", Framework, .AsStatic())

namespace Framework {

std::int64_t ServerTime::mServerTimestamp = 0;
std::int64_t ServerTime::mClientTimestamp = 0;

void ServerTime::SynchronizeServerTimestamp(std::int64_t timestamp) {
  if (timestamp <= mServerTimestamp) return;
  mClientTimestamp = Utility::DateTime::GetTimeStampMs();
  mServerTimestamp = timestamp;
}

std::int64_t ServerTime::GetTimeStampMs() {
  // With 5000 stored at client time 1000, a client clock of 1600 gives 1600 + 5000 - 1000 = 5600.
  return Utility::DateTime::GetTimeStampMs() + mServerTimestamp - mClientTimestamp;
}

std::int64_t ServerTime::GetTimeStamp() {
  return GetTimeStampMs() / 1000;
}

}  // namespace Framework
