/*
 * Converts a Value to numbers and text and compares two of them. The conversions switch on
 * GetKind, which is the index of the variant cast to Kind, so the order of Kind must match the
 * order of the alternatives in mData.
 */
#include "engine/core/value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Engine {

bool Value::IsNumber() const {
  Kind kind = GetKind();
  return kind == Kind::Int || kind == Kind::UInt || kind == Kind::Double;
}

std::optional<std::int64_t> Value::ToInt64() const {
  switch (GetKind()) {
    case Kind::Int: return AsInt();
    case Kind::UInt:
      // 9223372036854775807 converts; one more has no int64 counterpart and gives an empty result.
      if (AsUInt() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
      }
      return static_cast<std::int64_t>(AsUInt());
    case Kind::Double: {
      double d = AsDouble();
      // The bound is 2^63 as a double. -2^63 fits an int64 but 2^63 does not, hence `<` below and
      // `>=` above. The test must precede the cast, which is undefined out of range; in range it
      // drops the fraction, so -2.7 gives -2.
      if (!std::isfinite(d) || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18) {
        return std::nullopt;
      }
      return static_cast<std::int64_t>(d);
    }
    default: return std::nullopt;
  }
}

std::optional<double> Value::ToDouble() const {
  switch (GetKind()) {
    case Kind::Int: return static_cast<double>(AsInt());
    case Kind::UInt: return static_cast<double>(AsUInt());
    case Kind::Double: return AsDouble();
    default: return std::nullopt;
  }
}

namespace {

std::string DoubleText(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  // The shortest round-trip form of a double needs at most 24 characters, so the conversion cannot
  // run out of room.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
  return std::string(buffer, result.ptr);
}

std::string HexText(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0xf]);
  }
  return text;
}

}  // namespace

std::string Value::ToString() const {
  switch (GetKind()) {
    case Kind::Null: return "null";
    case Kind::Bool: return AsBool() ? "True" : "False";
    case Kind::Int: return std::to_string(AsInt());
    case Kind::UInt: return std::to_string(AsUInt());
    case Kind::Double: return DoubleText(AsDouble());
    case Kind::String: return AsString();
    case Kind::Bytes: return HexText(AsBytes());
    case Kind::Object: return AsObject()->ToString();
  }
  return {};
}

// The variant compares the kind first, so Int 1 and UInt 1 differ. Objects are equal when they are
// the same instance, and a NaN is unequal even to itself.
bool operator==(const Value& a, const Value& b) { return a.mData == b.mData; }

std::string_view KindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return "bool";
    case Value::Kind::Int: return "int";
    case Value::Kind::UInt: return "uint";
    case Value::Kind::Double: return "double";
    case Value::Kind::String: return "string";
    case Value::Kind::Bytes: return "bytes";
    case Value::Kind::Object: return "object";
  }
  return "unknown";
}

}  // namespace Engine
