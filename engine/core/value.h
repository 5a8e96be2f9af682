#pragma once
// A dynamically typed value: what the framework types as "object" in results, format
// arguments and parameters.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/object.h"

namespace Engine {

using Bytes = std::vector<std::uint8_t>;

class Value {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Int, UInt, Double, String, Bytes, Object };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool value) : mData(value) {}
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> &&
                                          !std::is_same_v<I, char>, int> = 0>
  Value(I value) {
    if constexpr (std::is_signed_v<I>) {
      mData = static_cast<std::int64_t>(value);
    } else {
      mData = static_cast<std::uint64_t>(value);
    }
  }
  Value(double value) : mData(value) {}
  Value(float value) : mData(static_cast<double>(value)) {}
  Value(std::string value) : mData(std::move(value)) {}
  Value(std::string_view value) : mData(std::string(value)) {}
  Value(const char* value) : mData(std::string(value)) {}
  Value(Bytes value) : mData(std::move(value)) {}
  template <class T, std::enable_if_t<std::is_base_of_v<Object, T>, int> = 0>
  Value(std::shared_ptr<T> object) {
    if (object) mData = std::static_pointer_cast<Object>(std::move(object));
  }

  Kind GetKind() const { return static_cast<Kind>(mData.index()); }
  bool IsNull() const { return GetKind() == Kind::Null; }
  bool IsNumber() const;  // Int, UInt or Double

  // Exact accessors: the value must be of that kind (checked; a wrong kind throws
  // std::bad_variant_access).
  bool AsBool() const { return std::get<bool>(mData); }
  std::int64_t AsInt() const { return std::get<std::int64_t>(mData); }
  std::uint64_t AsUInt() const { return std::get<std::uint64_t>(mData); }
  double AsDouble() const { return std::get<double>(mData); }
  const std::string& AsString() const { return std::get<std::string>(mData); }
  const Bytes& AsBytes() const { return std::get<Bytes>(mData); }
  const std::shared_ptr<Object>& AsObject() const { return std::get<std::shared_ptr<Object>>(mData); }

  // Numeric conversions across the three number kinds; empty for anything else or when the
  // value does not fit.
  std::optional<std::int64_t> ToInt64() const;
  std::optional<double> ToDouble() const;

  template <class T>
  std::shared_ptr<T> AsObjectOf() const {
    if (GetKind() != Kind::Object) return nullptr;
    return std::dynamic_pointer_cast<T>(AsObject());
  }

  // Readable text: "null", "True"/"False", numbers in shortest round-trip form, strings as they
  // are, bytes as lowercase hex pairs, objects by their ToString.
  std::string ToString() const;

  friend bool operator==(const Value& a, const Value& b);

 private:
  std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string, Bytes,
               std::shared_ptr<Object>>
      mData;
};

std::string_view KindName(Value::Kind kind);

}  // namespace Engine
