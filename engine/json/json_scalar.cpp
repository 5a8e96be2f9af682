/*
 * Checks the kind of a JSON value before reading it, so that a mismatch comes back as a message
 * and not as an exception. ReadWholeNumber reduces the library's three number forms to a sign and
 * a 64-bit value, which the integer template in the header then fits to the wanted type.
 */
#include "engine/json/json_scalar.h"

namespace Engine {
namespace {

// Doubles from -2^63 up to (not including) 2^64 convert exactly to the 64-bit types.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

}  // namespace

const char* JsonScalar::Read(const nlohmann::json& json, bool& out) {
  if (!json.is_boolean()) return "expected true or false";
  out = json.get<bool>();
  return nullptr;
}

const char* JsonScalar::Read(const nlohmann::json& json, std::string& out) {
  if (!json.is_string()) return "expected a string";
  out = json.get_ref<const std::string&>();
  return nullptr;
}

const char* JsonScalar::Read(nlohmann::json&& json, std::string& out) {
  if (!json.is_string()) return "expected a string";
  // The text is taken out of the document, so the value there should not be read again.
  out = std::move(json.get_ref<std::string&>());
  return nullptr;
}

const char* JsonScalar::ReadWholeNumber(const nlohmann::json& json, WholeNumber& out) {
  // Unsigned must be tested first, because is_number_integer is also true for unsigned numbers,
  // and those above 2^63 - 1 do not fit the signed read.
  if (json.is_number_unsigned()) {
    out.unsignedValue = json.get<std::uint64_t>();
  } else if (json.is_number_integer()) {
    out.signedValue = json.get<std::int64_t>();
    out.negative = out.signedValue < 0;
    out.unsignedValue = static_cast<std::uint64_t>(out.signedValue);
  } else if (json.is_number_float()) {
    const double value = json.get<double>();
    // 1e3 passes as 1000 and 1.5 is refused. NaN is refused here too, as it differs from itself;
    // an infinity passes and fails the range test below.
    if (std::trunc(value) != value) return "expected an integer";
    if (value < -kTwoTo63 || value >= kTwoTo64) return kIntegerOutOfRange;
    out.negative = value < 0;
    if (out.negative) {
      out.signedValue = static_cast<std::int64_t>(value);
    } else {
      out.unsignedValue = static_cast<std::uint64_t>(value);
    }
  } else {
    return "expected an integer";
  }
  return nullptr;
}

}  // namespace Engine
