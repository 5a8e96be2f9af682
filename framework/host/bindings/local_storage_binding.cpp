/*
 * Binds LocalStorage for the script as static calls. The setters, Contains, Delete and Save are
 * bound directly, while each getter goes through a small wrapper here that accepts a missing
 * default and fills one in before calling LocalStorage.
 */
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "framework/host/bindings/binding_list.h"
#include "framework/services/local_storage.h"

namespace Framework::HostBindings {

namespace {

// Defaults may be left out by the script.
std::int32_t GetInt(std::string_view key, std::optional<std::int32_t> defaultValue) {
  // A default left out becomes 0, so the script cannot tell a missing key from a stored 0 unless
  // it calls Contains or passes another default.
  return LocalStorage::GetInt(key, defaultValue.value_or(0));
}
float GetFloat(std::string_view key, std::optional<float> defaultValue) {
  return LocalStorage::GetFloat(key, defaultValue.value_or(0.0f));
}
std::string GetString(std::string_view key, std::optional<std::string_view> defaultValue) {
  return LocalStorage::GetString(key, defaultValue.value_or(std::string_view()));
}
bool GetBool(std::string_view key, std::optional<bool> defaultValue) {
  return LocalStorage::GetBool(key, defaultValue.value_or(false));
}
// The default arrives as a 32-bit integer and is widened for the call, while the result keeps 64
// bits.
std::int64_t GetLong(std::string_view key, std::optional<std::int32_t> defaultValue) {
  return LocalStorage::GetLong(key, defaultValue.value_or(0));
}
// A default left out becomes JSON null, since nullptr converts to a null json value.
nlohmann::json GetObject(std::string_view key, std::optional<nlohmann::json> defaultValue) {
  return LocalStorage::GetObject(key, defaultValue.value_or(nullptr));
}

}  // namespace

void BindLocalStorage(Bindings& bindings) {
  // The getters name the local wrappers, not the LocalStorage members; binding a member directly
  // would bypass the filled-in default.
  bindings.Class<LocalStorage>()
      .StaticMethod("Contains", &LocalStorage::Contains, {"key"})
      .StaticMethod("Delete", &LocalStorage::Delete, {"key"})
      .StaticMethod("Save", &LocalStorage::Save)
      .StaticMethod("GetInt", &GetInt, {"key", "defaultValue"})
      .StaticMethod("SetInt", &LocalStorage::SetInt, {"key", "value"})
      .StaticMethod("GetFloat", &GetFloat, {"key", "defaultValue"})
      .StaticMethod("SetFloat", &LocalStorage::SetFloat, {"key", "value"})
      .StaticMethod("GetString", &GetString, {"key", "defaultValue"})
      .StaticMethod("SetString", &LocalStorage::SetString, {"key", "value"})
      .StaticMethod("GetBool", &GetBool, {"key", "defaultValue"})
      .StaticMethod("SetBool", &LocalStorage::SetBool, {"key", "value"})
      .StaticMethod("GetLong", &GetLong, {"key", "defaultValue"})
      .StaticMethod("SetLong", &LocalStorage::SetLong, {"key", "value"})
      .StaticMethod("GetObject", &GetObject, {"key", "defaultValue"})
      .StaticMethod("SetObject", &LocalStorage::SetObject, {"key", "value"});
}

}  // namespace Framework::HostBindings
