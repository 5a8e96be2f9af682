/*
 * Exposes the current time stamps to scripts; the casts pick the overloads that take no argument
 * and return a 64-bit integer.
 */
#include <cstdint>

#include "framework/host/bindings/binding_list.h"
#include "framework/services/utility_date_time.h"

namespace Framework::HostBindings {

void BindUtilityDateTime(Bindings& bindings) {
  using GetStamp = std::int64_t (*)();
  bindings.Class<Utility::DateTime>()
      .StaticMethod("GetTimeStamp", static_cast<GetStamp>(&Utility::DateTime::GetTimeStamp))
      .StaticMethod("GetTimeStampMs", static_cast<GetStamp>(&Utility::DateTime::GetTimeStampMs));
}

}  // namespace Framework::HostBindings
