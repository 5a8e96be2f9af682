/*
 * Scales a number down until it is short enough, counts the divisions, and uses that count as the
 * index of a unit character. ToShow picks between two scalings with their own divisors and unit
 * strings; both work on the absolute value and share the unit lookup and the sign handling.
 */
#include "game/ui/digital.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/format.h"
#include "framework/i18n/i18n_manager.h"

ENGINE_REGISTER(Game::Digital, "Game.Digital", Game, .AsStatic())

namespace Game {

namespace {

constexpr const char* kUnitMissing = "格式化参数数组未设置对应数制单位";

// The unit string's characters, each a whole UTF-8 sequence.
std::string_view UnitAt(std::string_view units, std::size_t index) {
  // A character ends where the next byte is not a continuation byte (10xxxxxx). In \" 亿兆\", index
  // 1 is the three bytes from offset 1.
  std::size_t start = 0;
  for (std::size_t count = 0; start < units.size(); ++count) {
    std::size_t end = start + 1;
    while (end < units.size() && (static_cast<unsigned char>(units[end]) & 0xC0) == 0x80) ++end;
    if (count == index) return units.substr(start, end - start);
    start = end;
  }
  throw std::out_of_range(kUnitMissing);
}

std::size_t UnitCount(std::string_view units) {
  std::size_t count = 0;
  for (const char c : units) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::string Signed(double value, const char* pattern, double shown, std::string_view unit) {
  // The shown number has lost its sign through abs, so the minus is put back in front of the
  // pattern.
  const std::string format = value < 0 ? std::string("-") + pattern : std::string(pattern);
  return Engine::Format(format, shown, std::string(unit));
}

}  // namespace

std::string Digital::ToShow(double str, bool autoLanguage) {
  if (autoLanguage &&
      Framework::I18nManager::CurLanguage() == Framework::ELanguage::ChineseSimplified) {
    return FormatValueChineseSimplified(str, DIVISOR_CN, HEX_CN, KEYS_CN);
  }
  return FormatValue(str, DIVISOR, HEX, KEYS);
}

std::string Digital::FormatValue(double value, std::int64_t divisor, std::int64_t hex,
                                 std::string_view formatParams) {
  double a = std::abs(value);
  // With the default divisor, numbers below 100000 are written whole and without a unit.
  if (a < static_cast<double>(static_cast<float>(divisor) / 10.0f)) {
    return Engine::Format("{0:N0}", value);
  }
  // From a million on the limit falls to 100000: 1234567 is divided once to 1,235k, and 123456789
  // twice to 123.5M. Between 100000 and a million the limit is a million, so there is no division
  // and the unit is the leading space.
  const auto threshold = static_cast<double>(a < static_cast<double>(divisor) ? divisor
                                                                              : divisor / 10);
  const std::size_t units = UnitCount(formatParams);
  std::size_t index = 0;
  // Counted against the units inside the loop, so an infinity ends too.
  while (std::floor(a) >= threshold) {
    a /= static_cast<double>(hex);
    if (++index >= units) throw std::out_of_range(kUnitMissing);
  }
  if (index >= units) throw std::out_of_range(kUnitMissing);
  const char* pattern = std::floor(a) >= 1000 ? "{0:N0}{1}" : "{0:N1}{1}";
  return Signed(value, pattern, a, UnitAt(formatParams, index));
}

std::string Digital::FormatValueChineseSimplified(double value, std::int64_t divisor,
                                                  std::int64_t hex,
                                                  std::string_view formatParams) {
  double a = std::abs(value);
  const auto hexValue = static_cast<double>(hex);
  const auto divisorValue = static_cast<double>(divisor);
  // Floor rounds towards minus infinity, so -1.5 is written as -2.
  if (a < hexValue) return Engine::Format("{0}", static_cast<std::int64_t>(std::floor(value)));
  if (a < divisorValue) {
    const char* pattern =
        a < static_cast<double>(divisor / 10) ? "{0:###.##}万" : "{0:####.#}万";
    // The signed value is used here, so the format writes the minus itself. 123456 becomes 12.35万,
    // and from ten million on one decimal is left: 12345678 becomes 1234.6万.
    return Engine::Format(pattern, value / hexValue);
  }
  const std::size_t units = UnitCount(formatParams);
  std::size_t index = 0;
  // Divides at least once, so the space at index 0 is not used: 123456789 becomes 1.23 with 亿.
  do {
    a /= divisorValue;
    if (++index >= units) throw std::out_of_range(kUnitMissing);
  } while (a >= divisorValue);
  // Decimals shrink as the number grows: two below 1000, one below 10000, none above, as in
  // 12346亿.
  const char* pattern = a < static_cast<double>(hex / 10) ? "{0:###.##}{1}"
                        : a < hexValue                    ? "{0:####.#}{1}"
                                                          : "{0:######}{1}";
  return Signed(value, pattern, a, UnitAt(formatParams, index));
}

}  // namespace Game
