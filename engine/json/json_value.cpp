/*
 * Walks a parsed document while keeping track of the place. Each JsonValue points into the
 * caller's nlohmann::json without copying it, so the document must outlive the values and stay
 * unchanged. Child values made by Find, Members and Elements share the source name of their parent
 * and add one step to its pointer. JsonScalar and the checks here say what is wrong, and Fail puts
 * the place in front and throws.
 */
#include "engine/json/json_value.h"

#include <algorithm>

#include "engine/core/nearest_name.h"
#include "engine/json/json_pointer.h"
#include "engine/json/json_read_error.h"

namespace Engine {

JsonValue::JsonValue(const nlohmann::json& json, std::string source, std::string pointer)
    : mJson(&json),
      mSource(std::make_shared<const std::string>(std::move(source))),
      mPointer(std::move(pointer)) {}

JsonValue::JsonValue(const nlohmann::json& json, const JsonValue& parent, std::string_view key)
    : mJson(&json), mSource(parent.mSource), mPointer(parent.mPointer) {
  JsonPointer::AppendKey(mPointer, key);
}

JsonValue::JsonValue(const nlohmann::json& json, const JsonValue& parent, std::size_t index)
    : mJson(&json), mSource(parent.mSource), mPointer(parent.mPointer) {
  JsonPointer::AppendIndex(mPointer, index);
}

nlohmann::json JsonValue::Parse(std::string_view text, std::string_view source) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {  // parse errors, and numbers out of range
    // The library's exception is turned into JsonReadError, so callers have one type to catch for
    // bad text and bad values.
    throw JsonReadError(NotValidJson(source, error));
  }
}

std::string JsonValue::NotValidJson(std::string_view source,
                                    const nlohmann::json::exception& error) {
  // Drops the library's "[json.exception.parse_error.101] " tag.
  std::string_view what = error.what();
  // The 2 covers the "] " itself. A message without a tag is kept whole.
  if (std::size_t tag = what.find("] "); tag != std::string_view::npos) what.remove_prefix(tag + 2);
  return std::string(source) + ": not valid JSON: " + std::string(what);
}

std::string JsonValue::Describe() const {
  return JsonPointer::Describe(*mSource, mPointer);
}

void JsonValue::Fail(std::string_view what) const {
  // Gives, for example, "device.json: /screen/width: expected an integer".
  throw JsonReadError(Describe() + ": " + std::string(what));
}

bool JsonValue::Bool() const {
  bool value = false;
  if (const char* problem = JsonScalar::Read(*mJson, value)) Fail(problem);
  return value;
}

std::string JsonValue::String() const {
  std::string value;
  if (const char* problem = JsonScalar::Read(*mJson, value)) Fail(problem);
  return value;
}

std::string JsonValue::NonEmptyString() const {
  // String runs first, so a value of another kind fails with "expected a string" and only a real
  // but empty string gets the message below.
  std::string value = String();
  if (value.empty()) Fail("must not be empty");
  return value;
}

JsonObject JsonValue::Object() const {
  if (!mJson->is_object()) Fail("expected an object");
  return JsonObject(*this);
}

JsonObject JsonValue::Object(std::span<const std::string_view> known) const {
  JsonObject object = Object();
  // Only keys that are present are checked; a known key that is absent passes here and is left to
  // Find or Required. The first unknown key ends the read.
  for (const auto& [key, value] : mJson->items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      // The child value is made just for its path, so the fault names the unknown key and not the
      // object around it.
      JsonValue(value, *this, key).Fail("unknown key" + NearestName::Suggestion(key, known));
    }
  }
  return object;
}

std::vector<JsonValue> JsonValue::Elements() const {
  if (!mJson->is_array()) Fail("expected an array");
  std::vector<JsonValue> elements;
  elements.reserve(mJson->size());
  // Indexing a const array gives a reference to the element in the document, so the address each
  // JsonValue keeps stays good after the loop. The third element of "/files" gets the pointer
  // "/files/2".
  for (std::size_t i = 0; i < mJson->size(); ++i) elements.push_back(JsonValue((*mJson)[i], *this, i));
  return elements;
}

bool JsonObject::Has(std::string_view key) const {
  return mValue.Json().contains(key);
}

std::optional<JsonValue> JsonObject::Find(std::string_view key) const {
  auto found = mValue.Json().find(key);
  // An absent key gives nullopt, while a key holding null gives a value whose IsNull() is true.
  if (found == mValue.Json().end()) return std::nullopt;
  return JsonValue(*found, mValue, key);
}

JsonValue JsonObject::Required(std::string_view key) const {
  std::optional<JsonValue> value = Find(key);
  // An absent key has no place of its own, so the fault is reported at the object: "device.json:
  // /screen: missing "width"".
  if (!value) mValue.Fail("missing \"" + std::string(key) + "\"");
  return std::move(*value);
}

std::vector<std::pair<std::string, JsonValue>> JsonObject::Members() const {
  std::vector<std::pair<std::string, JsonValue>> members;
  for (const auto& [key, value] : mValue.Json().items()) {
    // The key is copied into the pair, but the value still refers to the document.
    members.emplace_back(key, JsonValue(value, mValue, key));
  }
  return members;
}

}  // namespace Engine
