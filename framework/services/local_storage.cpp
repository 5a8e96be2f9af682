/*
 * Static key-value access on top of one attached Engine::StoredSettings. Attach must come before
 * any read, write or Save, because each of them reaches the settings through Store, which throws
 * when none is attached. Int, float and string go straight to the store; bool is kept as an int,
 * while 64-bit integers and JSON are kept as text and parsed again on reading. Text that fails to
 * parse is logged and answered with the caller's default.
 */
#include "framework/services/local_storage.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "framework/core/framework_exception.h"
#include "framework/core/log.h"

ENGINE_REGISTER(Framework::LocalStorage, "Framework.LocalStorage", Framework, .AsStatic())

namespace Framework {

namespace {

// A function-local static, built on first use, so it is ready even if another static initialiser
// attaches a store. It shares ownership, keeping the store alive until Detach or another Attach.
std::shared_ptr<Engine::StoredSettings>& Slot() {
  static std::shared_ptr<Engine::StoredSettings> sStore;
  return sStore;
}

// A standard decimal parse of a long: white space around it and a leading "+" or "-" allowed.
std::optional<std::int64_t> ParseDecimalLong(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return std::nullopt;
  // For " \t42\n", first is 2 and the last digit is at 3, so the length is 3 - 2 + 1 = 2.
  text = text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
  // from_chars takes a "-" but no "+"; a sign stays the only one.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use: "12a" yields 12 without an error, and
  // only the end check rejects it. A number beyond 64 bits, such as 9223372036854775808, fails
  // through the error code.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void LocalStorage::Attach(std::shared_ptr<Engine::StoredSettings> store) {
  Slot() = std::move(store);
}

void LocalStorage::Detach() {
  Slot().reset();
}

bool LocalStorage::IsAttached() {
  return Slot() != nullptr;
}

Engine::StoredSettings& LocalStorage::Store() {
  if (!Slot()) throw FrameworkException("LocalStorage has no store attached.");
  return *Slot();
}

bool LocalStorage::Contains(std::string_view key) {
  return Store().HasKey(key);
}

void LocalStorage::Delete(std::string_view key) {
  Store().DeleteKey(key);
}

void LocalStorage::DeleteAll() {
  Store().DeleteAll();
}

bool LocalStorage::Save() {
  return Store().Save();
}

std::int32_t LocalStorage::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Store().GetInt(key, defaultValue);
}

void LocalStorage::SetInt(std::string_view key, std::int32_t value) {
  Store().SetInt(key, value);
}

float LocalStorage::GetFloat(std::string_view key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}

void LocalStorage::SetFloat(std::string_view key, float value) {
  Store().SetFloat(key, value);
}

std::string LocalStorage::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}

void LocalStorage::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}

bool LocalStorage::GetBool(std::string_view key, bool defaultValue) {
  // Only 1 reads as true; a stored 2 gives false even when the default is true.
  return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void LocalStorage::SetBool(std::string_view key, bool value) {
  SetInt(key, value ? 1 : 0);
}

std::int64_t LocalStorage::GetLong(std::string_view key, std::int32_t defaultValue) {
  const std::string text = GetString(key);
  // Empty text takes the default silently, without the warning for malformed text.
  if (text.empty()) return defaultValue;
  const std::optional<std::int64_t> value = ParseDecimalLong(text);
  if (!value) {
    Log::Warn("LocalStorage: the value of \"{0}\" is not a 64-bit integer; using the default.",
              key);
    return defaultValue;
  }
  return *value;
}

void LocalStorage::SetLong(std::string_view key, std::int64_t value) {
  SetString(key, std::to_string(value));
}

nlohmann::json LocalStorage::GetObject(std::string_view key, nlohmann::json defaultValue) {
  const std::string text = GetString(key);
  if (text.empty()) return defaultValue;
  // With exceptions turned off, bad text comes back as a discarded value. The text "null" is valid
  // JSON, so it returns a JSON null and not the default.
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) {
    Log::Warn("LocalStorage: the value of \"{0}\" is not JSON text; using the default.", key);
    return defaultValue;
  }
  return value;
}

void LocalStorage::SetObject(std::string_view key, const nlohmann::json& value) {
  std::string text;
  try {
    // dump throws type_error for a string that is not valid UTF-8; returning from the handler
    // leaves the key's earlier value untouched.
    text = value.dump();
  } catch (const nlohmann::json::type_error& error) {
    Log::Error("LocalStorage: the value for \"{0}\" cannot be written as JSON ({1}); not stored.",
               key, error.what());
    return;
  }
  SetString(key, text);
}

}  // namespace Framework
