/*
 * Turns a dynamic Java answer into the C++ type the caller asked for, with one specialisation for
 * each supported type. Each deals with null first, then checks the kind, and leaves through
 * WrongKind on a mismatch. The two integer types share Integer, and float goes through double, so
 * their rules for null and wrong kinds agree.
 */
#include "engine/platform/java_value.h"

#include <limits>

#include "engine/platform/android_java_exception.h"

namespace Engine {

namespace {

// Never returns, so callers may use the checked value right after the test without an else.
[[noreturn]] void WrongKind(const Value& value, std::string_view what, std::string_view expected) {
  throw AndroidJavaException("java.lang.ClassCastException: " + std::string(what) + " answered " +
                             std::string(KindName(value.GetKind())) + ", not " +
                             std::string(expected));
}

std::int64_t Integer(const Value& value, std::string_view what, std::string_view expected) {
  if (value.IsNull()) return 0;
  if (value.GetKind() != Value::Kind::Int && value.GetKind() != Value::Kind::UInt) {
    WrongKind(value, what, expected);
  }
  std::optional<std::int64_t> integer = value.ToInt64();
  if (!integer) WrongKind(value, what, expected);
  return *integer;
}

}  // namespace

template <>
bool JavaValueAs<bool>(const Value& value, std::string_view what) {
  if (value.IsNull()) return false;
  if (value.GetKind() != Value::Kind::Bool) WrongKind(value, what, "boolean");
  return value.AsBool();
}

template <>
std::int32_t JavaValueAs<std::int32_t>(const Value& value, std::string_view what) {
  std::int64_t integer = Integer(value, what, "int");
  // Out of range throws instead of wrapping: 2147483647 passes, while 2147483648 would otherwise
  // become -2147483648.
  if (integer < std::numeric_limits<std::int32_t>::min() ||
      integer > std::numeric_limits<std::int32_t>::max()) {
    WrongKind(value, what, "int");
  }
  return static_cast<std::int32_t>(integer);
}

template <>
std::int64_t JavaValueAs<std::int64_t>(const Value& value, std::string_view what) {
  return Integer(value, what, "long");
}

template <>
double JavaValueAs<double>(const Value& value, std::string_view what) {
  if (value.IsNull()) return 0.0;
  std::optional<double> number = value.ToDouble();
  if (!number) WrongKind(value, what, "double");
  return *number;
}

template <>
float JavaValueAs<float>(const Value& value, std::string_view what) {
  return static_cast<float>(JavaValueAs<double>(value, what));
}

template <>
std::string JavaValueAs<std::string>(const Value& value, std::string_view what) {
  if (value.IsNull()) return {};
  if (value.GetKind() != Value::Kind::String) WrongKind(value, what, "String");
  return value.AsString();
}

template <>
std::shared_ptr<AndroidJavaObject> JavaValueAs<std::shared_ptr<AndroidJavaObject>>(
    const Value& value, std::string_view what) {
  if (value.IsNull()) return nullptr;
  auto object = value.AsObjectOf<AndroidJavaObject>();
  // Throwing here means that a null result can only stand for a null answer.
  if (!object) WrongKind(value, what, "a Java object");
  return object;
}

}  // namespace Engine
