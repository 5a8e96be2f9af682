#pragma once
// Composite formatting in the .NET style: "{index[,alignment][:format]}" items filled from a
// list of values, "{{" and "}}" for literal braces. Numbers take the standard formats D, E, F,
// G, N, R and X (with an optional precision, "D2", "N0", "x2") or custom patterns built from
// '#', '0', '.', ',', '%' and literals ("#,##0.00", "###.##", "0%", "0;(0);zero"). Booleans
// show as "True"/"False", null as nothing, strings as they are, objects by ToString.
//
// Doubles round half away from zero on their exact value (2.675 is really 2.67499999..., so
// "N2" gives 2.67; 0.125 gives 0.13), and a number that rounds to zero shows no minus sign.
// The plain "{0}" of a double is its shortest round-trip text ("0.1", "1E+20").
//
//   Engine::Format("{0:D2}:{1:D2}", 5, 7)        -> "05:07"
//   Engine::Format("{0:N1}{1}", 123.456, "M")    -> "123.5M"

#include <array>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/value.h"

namespace Engine {

// A malformed format: unbalanced brace, index past the arguments, bad item or number format.
// The message names the format.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How numbers are written. One culture is current for the whole process.
struct FormatCulture {
  std::string groupSeparator = ",";
  std::string decimalSeparator = ".";
  unsigned groupSize = 3;  // digits per group; 0 writes no group separators

  static std::shared_ptr<const FormatCulture> Current();
  static void SetCurrent(FormatCulture culture);
};

std::string Format(std::string_view format, std::span<const Value> args);

// Appends to `out`, which keeps its earlier text when the format is malformed.
void FormatTo(std::string& out, std::string_view format, std::span<const Value> args,
              const FormatCulture& culture = *FormatCulture::Current());

// One value with one item format ("x2", "N0", "###.##"); an empty format is the plain form.
std::string FormatValue(const Value& value, std::string_view format);

template <class... Args>
requires(std::is_constructible_v<Value, const Args&>&&...) std::string
    Format(std::string_view format, const Args&... args) {
  const std::array<Value, sizeof...(Args)> values{Value(args)...};
  return Format(format, std::span<const Value>(values));
}

}  // namespace Engine
