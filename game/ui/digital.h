#pragma once
// Short labels for big numbers: 1,235k, 123.5M, ... with one unit letter per power of 1000, or,
// when the player reads Simplified Chinese, with the myriad units (万, 亿, 兆, ...). Numbers are
// written in the current formatting culture.
//
//   Digital::ToShow(123456789, true)  -> "123.5M" ("1.23亿" in Simplified Chinese)

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/type_builder.h"

namespace Game {

class Digital {
  ENGINE_TYPE(Digital)

 public:
  static constexpr std::string_view KEYS = " kMBTQqSXONDtaefghivwxyzcj";
  static constexpr std::int64_t DIVISOR = 1000000;
  static constexpr std::int64_t HEX = 1000;
  static constexpr std::string_view KEYS_CN = " 亿兆京垓秭壤沟涧正载极";
  static constexpr std::int64_t DIVISOR_CN = 100000000;
  static constexpr std::int64_t HEX_CN = 10000;

  Digital() = delete;

  // The Chinese form when `autoLanguage` is set and the current language is Simplified Chinese.
  static std::string ToShow(double str, bool autoLanguage);
  // std::out_of_range when the number needs a unit past the end of `formatParams` (one unit per
  // UTF-8 character); so do infinities.
  static std::string FormatValue(double value, std::int64_t divisor, std::int64_t hex,
                                 std::string_view formatParams);
  static std::string FormatValueChineseSimplified(double value, std::int64_t divisor,
                                                  std::int64_t hex, std::string_view formatParams);
};

}  // namespace Game
