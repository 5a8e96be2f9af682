#pragma once
// The in-memory copy of every stored setting plus what changed since the last write.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/storage/detail/setting_value.h"

namespace Engine {

class SettingsCache {
 public:
  // Null when the key is missing or deleted.
  const SettingValue* Find(std::string_view key) const;

  // Takes a value read from the file: it is not a change.
  void Load(std::string key, SettingValue value);

  // The key's value for writing, created when missing; the key counts as changed.
  SettingValue& Change(std::string_view key);
  void Erase(std::string_view key);
  void Clear();

  bool HasChanges() const { return mClearsAll || !mChanged.empty(); }
  // Whether the file must drop every row before the changed keys are written.
  bool ClearsAll() const { return mClearsAll; }
  // Visits each changed key once with its new value (empty when deleted), until `visit` gives
  // false.
  void ForEachChange(
      const std::function<bool(const std::string&, const SettingValue&)>& visit) const;
  // Called once the changes are in the file.
  void MarkWritten();

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>{}(key);
    }
  };
  struct Entry {
    SettingValue value;
    bool changed = false;
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  void MarkChanged(Map::value_type& entry);

  Map mEntries;
  std::vector<Map::value_type*> mChanged;
  bool mClearsAll = false;
};

}  // namespace Engine
