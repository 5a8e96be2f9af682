#pragma once
// Typed access to the host's stored settings: the store's int, float and string kinds, plus
// booleans (the int 1 or 0; any other int reads as false), 64-bit integers (their decimal text)
// and JSON values (their JSON text). No key prefix, no cache. Main thread only.
//
// The application attaches the process's one store at start; until then, and after Detach, every
// operation raises FrameworkException "LocalStorage has no store attached.", so that a missing
// wiring shows at once instead of losing the settings of a run.
//
//   LocalStorage::Attach(std::make_shared<Engine::StoredSettings>(dataFolder / "settings.db"));
//   LocalStorage::SetBool("user_agree_policy", true);

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/type_builder.h"
#include "engine/storage/stored_settings.h"

namespace Framework {

class LocalStorage {
  ENGINE_TYPE(LocalStorage)

 public:
  LocalStorage() = delete;

  static void Attach(std::shared_ptr<Engine::StoredSettings> store);
  static void Detach();
  static bool IsAttached();

  static bool Contains(std::string_view key);
  static void Delete(std::string_view key);
  static void DeleteAll();
  // Writes pending changes to the device now; false when that failed (the store retries).
  static bool Save();

  // A key that is missing or holds another kind gives the default.
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static void SetInt(std::string_view key, std::int32_t value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);

  static bool GetBool(std::string_view key, bool defaultValue = false);
  static void SetBool(std::string_view key, bool value);

  // A missing or empty value, or one that is not a 64-bit decimal integer, gives the default.
  // White space around the digits and a leading "+" are taken, as a standard parse takes them.
  static std::int64_t GetLong(std::string_view key, std::int32_t defaultValue = 0);
  static void SetLong(std::string_view key, std::int64_t value);

  // A missing or empty value, or one that is not JSON text, gives the default. Types with a
  // nlohmann to_json convert on the way in.
  static nlohmann::json GetObject(std::string_view key, nlohmann::json defaultValue = nullptr);
  // A value that cannot be written as JSON text (a string that is not UTF-8) is refused with an
  // error line naming the key, and the stored value stays as it was.
  static void SetObject(std::string_view key, const nlohmann::json& value);

 private:
  static Engine::StoredSettings& Store();
};

}  // namespace Framework
