/*
 * Lets scripts read the server time through two static getters without arguments, GetTimeStampMs
 * and GetTimeStamp.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/net/server_time.h"

namespace Framework::HostBindings {

void BindServerTime(Bindings& bindings) {
  bindings.Class<ServerTime>()
      .StaticMethod("GetTimeStampMs", &ServerTime::GetTimeStampMs)
      .StaticMethod("GetTimeStamp", &ServerTime::GetTimeStamp);
}

}  // namespace Framework::HostBindings
