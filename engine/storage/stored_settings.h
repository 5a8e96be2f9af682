#pragma once
// The host's stored settings: one 32-bit int, float or string per key, kept in an SQLite file in
// the writable data folder. Reads and writes work on memory; changes reach the file at the end
// of their frame (EndFrame) or at Save, whichever comes first. Main thread only.
//
// A file that cannot be read as a settings database is reported on the console, moved aside to
// "<file>.corrupt" (with its write-ahead log as "<file>.corrupt-wal") and replaced by an empty
// one. When not even a fresh file can be opened, the settings live in memory for this run.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class SettingsCache;
class SettingsDatabase;

class StoredSettings {
 public:
  explicit StoredSettings(std::filesystem::path databasePath);
  // Saves what is pending.
  ~StoredSettings();
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;

  // A key that is missing or holds another kind gives the default.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // A key holds one value: setting another kind replaces it.
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes pending changes and forces the file to the device. False when that failed: the
  // changes stay pending and are tried again, and the failure is on the console.
  bool Save();

  // Writes pending changes, if any, in one transaction. They then survive a kill of the process;
  // only Save also guards them against a power loss. Called once per frame by the frame loop.
  void EndFrame();

  // False when the settings live in memory only because no file could be opened.
  bool IsPersistent() const;
  const std::filesystem::path& DatabasePath() const { return mPath; }

 private:
  bool Flush();
  void OpenDatabase();

  std::filesystem::path mPath;
  std::unique_ptr<SettingsCache> mCache;
  std::unique_ptr<SettingsDatabase> mDatabase;
  bool mWriteFailing = false;
};

}  // namespace Engine
