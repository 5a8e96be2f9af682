#pragma once
// Reads JSON records by hand. A JsonValue is one value of a parsed document together with where
// it sits, so that every fault is reported as "<source>: <JSON pointer>: <what>" and readers
// never build paths themselves; the first fault ends the read by throwing JsonReadError.
//
//   nlohmann::json json = JsonValue::Parse(text, "device.json");
//   JsonObject root = JsonValue(json, "device.json").Object({"screen", "files"});
//   if (auto screen = root.Find("screen")) {
//     width = screen->Object({"width"}).Required("width").Integer<int>(1);
//   }
//
// Object(keys) refuses a key not listed, suggesting the nearest listed one; a key whose value is
// null is present (readers that take null for "not given" check IsNull()).

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/json_scalar.h"

namespace Engine {

class JsonObject;

class JsonValue {
 public:
  // The document read from `source` (a file name, or what the text is); or, given `pointer`, the
  // part of that document found there, read on its own.
  explicit JsonValue(const nlohmann::json& json, std::string source, std::string pointer = {});

  // Throws JsonReadError "<source>: not valid JSON: <where and why>".
  static nlohmann::json Parse(std::string_view text, std::string_view source);
  // That message, for readers that parse by other means.
  static std::string NotValidJson(std::string_view source, const nlohmann::json::exception& error);

  const nlohmann::json& Json() const { return *mJson; }
  // "/methods/0/class"; empty for the document itself.
  const std::string& Pointer() const { return mPointer; }
  const std::string& Source() const { return *mSource; }
  // "<source>: <pointer>"
  std::string Describe() const;
  [[noreturn]] void Fail(std::string_view what) const;

  bool IsNull() const { return mJson->is_null(); }
  bool Bool() const;
  std::string String() const;
  // A string that is not empty ("must not be empty").
  std::string NonEmptyString() const;
  template <std::integral I>
  I Integer(I min = std::numeric_limits<I>::lowest(), I max = std::numeric_limits<I>::max()) const {
    I value{};
    if (const char* problem = JsonScalar::Read(*mJson, value)) Fail(problem);
    if (value < min || value > max) Fail(JsonScalar::kIntegerOutOfRange);
    return value;
  }
  template <std::floating_point F>
  F Number() const {
    F value{};
    if (const char* problem = JsonScalar::Read(*mJson, value)) Fail(problem);
    return value;
  }

  // An object with any keys.
  JsonObject Object() const;
  // An object whose keys are all among `known`.
  JsonObject Object(std::span<const std::string_view> known) const;
  JsonObject Object(std::initializer_list<std::string_view> known) const;
  // The elements of an array ("expected an array" otherwise).
  std::vector<JsonValue> Elements() const;

 private:
  friend class JsonObject;
  JsonValue(const nlohmann::json& json, const JsonValue& parent, std::string_view key);
  JsonValue(const nlohmann::json& json, const JsonValue& parent, std::size_t index);

  const nlohmann::json* mJson;
  std::shared_ptr<const std::string> mSource;
  std::string mPointer;
};

class JsonObject {
 public:
  const JsonValue& Value() const { return mValue; }
  bool Has(std::string_view key) const;
  // Null when the key is absent.
  std::optional<JsonValue> Find(std::string_view key) const;
  // Fails "missing \"key\"" when the key is absent.
  JsonValue Required(std::string_view key) const;
  // Every member, in key order.
  std::vector<std::pair<std::string, JsonValue>> Members() const;
  [[noreturn]] void Fail(std::string_view what) const { mValue.Fail(what); }

 private:
  friend class JsonValue;
  explicit JsonObject(JsonValue value) : mValue(std::move(value)) {}

  JsonValue mValue;
};

inline JsonObject JsonValue::Object(std::initializer_list<std::string_view> known) const {
  return Object(std::span(known.begin(), known.size()));
}

}  // namespace Engine
