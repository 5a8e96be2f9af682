#pragma once
// Text formatting: composite formats ("{0}", "{1:D2}") and the shell's fixed forms for times,
// versions, type names, arrays and dictionaries. Built in one reused text builder: main thread
// only.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/type_info.h"
#include "engine/core/value.h"
#include "engine/core/type_builder.h"
#include "framework/services/utility.h"

namespace Framework {

class Utility::Text {
  ENGINE_TYPE(Text)

 public:
  Text() = delete;

  // `text` without leading and trailing ASCII white space.
  static std::string_view Trim(std::string_view text);

  // Composite formatting of `args` into `format`. A missing format or argument list (a nil from
  // the script) raises FrameworkException "Format is invalid." or "Args is invalid."; a
  // malformed format raises FrameworkException with the reason, the FormatError kept as inner.
  static std::string Format(std::optional<std::string_view> format,
                            std::optional<std::span<const Engine::Value>> args);

  // "hh:mm:ss" of the total hours (not limited to 23) when there is at least one whole hour or
  // when forced, "mm:ss" otherwise: 75 gives "01:15", 90061 gives "25:01:01". A negative
  // duration shows as "-" and its magnitude.
  static std::string FormatTime(std::int64_t seconds, bool forceEnableHours = false);
  // 100-nanosecond ticks as "h:mm:ss.fff" of the hours of the day (days are dropped), minutes,
  // seconds and milliseconds; a negative span shows as "-" and its magnitude.
  static std::string FormatTicks(std::int64_t ticks);
  // "1.2.0" and 45 give "1.2.0.45".
  static std::string FormatAppVersion(std::string_view versionName, std::int32_t versionCode);

  // "Null" for no type, its full name for an empty `name`, otherwise "<full name>.<name>".
  static std::string GetFullName(const Engine::TypeInfo* type, std::string_view name = {});
  template <class T>
  static std::string GetFullName(std::string_view name = {}) {
    return GetFullName(&T::StaticType(), name);
  }

  // "[a, b, c]".
  static std::string FormatArray(std::span<const Engine::Value> arr);
  // "{k1: v1,k2: v2,}": every pair followed by a comma.
  static std::string FormatDictionary(
      std::span<const std::pair<Engine::Value, Engine::Value>> dict);
};

}  // namespace Framework
