#pragma once
// The client's estimate of the server clock: the client clock plus the offset between the two
// taken at the newest server time received. Replies that are not newer change nothing, so a
// reply without a server time (0) or one overtaken by another leaves the estimate alone.
// Process-wide, never reset; main thread only.

#include <cstdint>

#include "engine/core/type_builder.h"

namespace Framework {

class ServerTime {
  ENGINE_TYPE(ServerTime)

 public:
  ServerTime() = delete;

  // Takes the offset when `timestamp` (milliseconds) is newer than the newest seen so far.
  static void SynchronizeServerTimestamp(std::int64_t timestamp);
  // Milliseconds; before the first synchronisation the client clock itself.
  static std::int64_t GetTimeStampMs();
  // Seconds, truncated toward zero.
  static std::int64_t GetTimeStamp();

 private:
  static std::int64_t mServerTimestamp;
  static std::int64_t mClientTimestamp;
};

}  // namespace Framework
