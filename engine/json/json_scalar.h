#pragma once
// The typed reads of single JSON values, shared by every reader so that a value of the wrong
// kind is described alike everywhere. Each sets `out` and returns null, or returns what is wrong
// ("expected a string") and leaves `out` alone. Integers also take numbers without a fraction.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace Engine {

class JsonScalar {
 public:
  static const char* Read(const nlohmann::json& json, bool& out);
  static const char* Read(const nlohmann::json& json, std::string& out);
  static const char* Read(nlohmann::json&& json, std::string& out);

  template <std::integral I>
    requires(!std::same_as<I, bool>)
  static const char* Read(const nlohmann::json& json, I& out) {
    WholeNumber number;
    if (const char* problem = ReadWholeNumber(json, number)) return problem;
    const bool fits = number.negative ? std::in_range<I>(number.signedValue)
                                      : std::in_range<I>(number.unsignedValue);
    if (!fits) return kIntegerOutOfRange;
    out = number.negative ? static_cast<I>(number.signedValue)
                          : static_cast<I>(number.unsignedValue);
    return nullptr;
  }

  template <std::floating_point F>
  static const char* Read(const nlohmann::json& json, F& out) {
    if (!json.is_number()) return "expected a number";
    const double value = json.get<double>();
    if (std::abs(value) > static_cast<double>(std::numeric_limits<F>::max())) {
      return "number out of range";
    }
    out = static_cast<F>(value);
    return nullptr;
  }

  static constexpr const char* kIntegerOutOfRange = "integer out of range";

 private:
  struct WholeNumber {
    bool negative = false;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
  };
  static const char* ReadWholeNumber(const nlohmann::json& json, WholeNumber& out);
};

}  // namespace Engine
