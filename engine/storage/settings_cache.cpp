// Values live in one hash map keyed by the setting's name. A change marks its entry and records
// a pointer to it (map nodes never move), so a frame that writes the same keys again allocates
// nothing and a write visits only what changed. A deleted key stays as an empty entry until its
// row is gone from the file; DeleteAll drops the map and remembers to clear the file first.
#include "engine/storage/detail/settings_cache.h"

namespace Engine {

const SettingValue* SettingsCache::Find(std::string_view key) const {
  auto it = mEntries.find(key);
  if (it == mEntries.end() || std::holds_alternative<std::monostate>(it->second.value)) {
    return nullptr;
  }
  return &it->second.value;
}

void SettingsCache::Load(std::string key, SettingValue value) {
  mEntries.insert_or_assign(std::move(key), Entry{std::move(value), false});
}

SettingValue& SettingsCache::Change(std::string_view key) {
  auto it = mEntries.find(key);
  if (it == mEntries.end()) it = mEntries.emplace(std::string(key), Entry{}).first;
  MarkChanged(*it);
  return it->second.value;
}

void SettingsCache::Erase(std::string_view key) {
  auto it = mEntries.find(key);
  if (it == mEntries.end()) return;
  it->second.value = std::monostate{};
  MarkChanged(*it);
}

void SettingsCache::Clear() {
  mEntries.clear();
  mChanged.clear();
  mClearsAll = true;
}

void SettingsCache::ForEachChange(
    const std::function<bool(const std::string&, const SettingValue&)>& visit) const {
  for (const auto* entry : mChanged) {
    if (!visit(entry->first, entry->second.value)) return;
  }
}

void SettingsCache::MarkWritten() {
  for (auto* entry : mChanged) {
    entry->second.changed = false;
    if (std::holds_alternative<std::monostate>(entry->second.value)) {
      mEntries.erase(mEntries.find(entry->first));
    }
  }
  mChanged.clear();
  mClearsAll = false;
}

void SettingsCache::MarkChanged(Map::value_type& entry) {
  if (entry.second.changed) return;
  entry.second.changed = true;
  mChanged.push_back(&entry);
}

}  // namespace Engine
