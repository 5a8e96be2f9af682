/*
 * Exposes the text formatting helpers to scripts. Local wrappers supply defaults for omitted
 * arguments and turn script data into Engine::Value, the type the native formatters take.
 * Dictionaries arrive as JSON and are flattened into key and value pairs first.
 */
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/host/bindings/binding_list.h"
#include "framework/services/utility_text.h"

namespace Framework::HostBindings {

namespace {

using Utility = Framework::Utility;

std::string Format(std::optional<std::string_view> format,
                   const std::optional<std::vector<Engine::Value>>& args) {
  // Missing args and an empty list are kept apart: the first is passed as nullopt, the second as
  // an empty span.
  if (!args) return Utility::Text::Format(format, std::nullopt);
  return Utility::Text::Format(format, std::span<const Engine::Value>(*args));
}

std::string FormatTime(std::int64_t seconds, std::optional<bool> forceEnableHours) {
  return Utility::Text::FormatTime(seconds, forceEnableHours.value_or(false));
}

std::string GetFullName(const Engine::TypeInfo* type, std::optional<std::string_view> name) {
  return Utility::Text::GetFullName(type, name.value_or(std::string_view()));
}

std::string FormatArray(const std::vector<Engine::Value>& arr) {
  return Utility::Text::FormatArray(arr);
}

// The order of the tests matters: is_number is also true for integers, so 3 has to be caught as an
// integer before 3.5 falls through to double. Nested arrays and objects become their JSON text.
Engine::Value ValueOf(const nlohmann::json& item) {
  if (item.is_string()) return Engine::Value(item.get<std::string>());
  if (item.is_boolean()) return Engine::Value(item.get<bool>());
  if (item.is_number_integer()) return Engine::Value(item.get<std::int64_t>());
  if (item.is_number()) return Engine::Value(item.get<double>());
  if (item.is_null()) return Engine::Value();
  return Engine::Value(item.dump());
}

// A Lua table has no order of its own: pairs come in key order (a list by position).
std::string FormatDictionary(const nlohmann::json& dict) {
  // Stays empty when the JSON is neither an array nor an object, and the formatter then gets no
  // pairs.
  std::vector<std::pair<Engine::Value, Engine::Value>> pairs;
  if (dict.is_array()) {
    for (std::size_t i = 0; i < dict.size(); ++i) {
      // Lua lists count from 1, so ["a", "b"] becomes the pairs 1, a and 2, b.
      pairs.emplace_back(Engine::Value(static_cast<std::int64_t>(i + 1)), ValueOf(dict[i]));
    }
  } else if (dict.is_object()) {
    // Keys are strings here and nlohmann::json keeps them sorted as text, so "10" comes before
    // "2".
    for (const auto& [key, item] : dict.items())
      pairs.emplace_back(Engine::Value(key), ValueOf(item));
  }
  return Utility::Text::FormatDictionary(pairs);
}

}  // namespace

void BindUtilityText(Bindings& bindings) {
  bindings.Class<Utility::Text>()
      .StaticMethod("Format", &Format, {"format", "args"})
      .StaticMethod("FormatTime", &FormatTime, {"seconds", "forceEnableHours"})
      .StaticMethod("FormatTicks", &Utility::Text::FormatTicks, {"ticks"})
      .StaticMethod("FormatAppVersion", &Utility::Text::FormatAppVersion,
                    {"versionName", "versionCode"})
      .StaticMethod("GetFullName", &GetFullName, {"type", "name"})
      .StaticMethod("FormatArray", &FormatArray, {"arr"})
      .StaticMethod("FormatDictionary", &FormatDictionary, {"dict"})
      .StaticMethod("Trim",
                    [](std::string_view text) { return std::string(Utility::Text::Trim(text)); },
                    {"text"});
}

}  // namespace Framework::HostBindings
