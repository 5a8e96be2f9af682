/*
 * Serves typed settings from memory and writes changes to a database file in batches. Opening
 * loads the stored rows into the cache; after that, getters and setters touch only the cache.
 * EndFrame flushes pending changes in one transaction, while Save, which the destructor also
 * calls, adds a checkpoint. Without a usable database the cache still works, but Flush and Save
 * return false.
 */
#include "engine/storage/stored_settings.h"

#include <system_error>
#include <utility>

#include "engine/core/console.h"
#include "engine/storage/detail/settings_cache.h"
#include "engine/storage/detail/settings_database.h"

namespace Engine {

namespace {

std::string Quoted(const std::filesystem::path& path) {
  std::string text = path.string();
  text.insert(text.begin(), '\'');
  text.push_back('\'');
  return text;
}

// Appends to the file name itself: "a.db" with "-wal" gives "a.db-wal", where the / operator would
// add a path component.
std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

// Moves a damaged file aside, with the log that belongs to it: a log left behind would be
// replayed into the fresh file. False when the file could not be moved.
bool MoveAside(const std::filesystem::path& path) {
  std::error_code error;
  // The main file goes first: if this fails, nothing has moved and the file still has its log
  // beside it.
  std::filesystem::rename(path, WithSuffix(path, ".corrupt"), error);
  if (error) {
    Console::LogError("Stored settings: cannot move the damaged " + Quoted(path) + " aside (" +
                      error.message() + "); settings are kept in memory only");
    return false;
  }
  // "a.db-wal" becomes "a.db.corrupt-wal", the name SQLite expects beside "a.db.corrupt", so the
  // moved database keeps its log.
  for (const char* suffix : {"-wal", "-journal"}) {
    std::error_code ignored;
    if (std::filesystem::exists(WithSuffix(path, suffix), ignored)) {
      std::filesystem::rename(WithSuffix(path, suffix),
                              WithSuffix(path, (std::string(".corrupt") + suffix).c_str()),
                              ignored);
    }
  }
  // SQLite rebuilds this shared-memory index from the log, so it need not be kept.
  std::error_code ignored;
  std::filesystem::remove(WithSuffix(path, "-shm"), ignored);
  return true;
}

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path databasePath)
    : mPath(std::move(databasePath)), mCache(std::make_unique<SettingsCache>()) {
  OpenDatabase();
}

StoredSettings::~StoredSettings() {
  Save();
}

// Kinds are not converted: a key that holds the float 2.0 gives the default here, as does a
// missing or deleted key.
std::int32_t StoredSettings::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto* value = mCache->Find(key);
  const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
  return number ? *number : defaultValue;
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue) const {
  const auto* value = mCache->Find(key);
  const auto* real = value ? std::get_if<float>(value) : nullptr;
  return real ? *real : defaultValue;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto* value = mCache->Find(key);
  const auto* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string(defaultValue);
}

void StoredSettings::SetInt(std::string_view key, std::int32_t value) {
  mCache->Change(key) = value;
}

void StoredSettings::SetFloat(std::string_view key, float value) {
  mCache->Change(key) = value;
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
  SettingValue& slot = mCache->Change(key);
  // Rewriting a string reuses its buffer.
  if (auto* text = std::get_if<std::string>(&slot)) {
    text->assign(value);
  } else {
    slot = std::string(value);
  }
}

bool StoredSettings::HasKey(std::string_view key) const {
  return mCache->Find(key) != nullptr;
}

void StoredSettings::DeleteKey(std::string_view key) {
  mCache->Erase(key);
}

// The file is untouched until the next flush, which clears the rows before it writes keys set
// after this call.
void StoredSettings::DeleteAll() {
  mCache->Clear();
}

bool StoredSettings::Save() {
  // The flush comes first so that the checkpoint includes the latest commit. It also fails without
  // a database, which guarantees the pointer used next.
  if (!Flush()) return false;
  if (mDatabase->Checkpoint()) return true;
  Console::LogError("Stored settings: syncing " + Quoted(mPath) +
                    " failed: " + mDatabase->LastError());
  return false;
}

void StoredSettings::EndFrame() {
  if (mCache->HasChanges()) Flush();
}

bool StoredSettings::IsPersistent() const {
  return mDatabase != nullptr;
}

bool StoredSettings::Flush() {
  if (!mDatabase) return false;
  if (!mCache->HasChanges()) return true;
  if (!mDatabase->Write(*mCache)) {
    // Reported once per run of failures: a locked or full disk would otherwise log every frame.
    if (!mWriteFailing) {
      Console::LogError("Stored settings: writing " + Quoted(mPath) +
                        " failed, retrying each frame: " + mDatabase->LastError());
    }
    // Three failed frames in a row log one error; a successful write resets the flag, so a later
    // failure is logged again.
    mWriteFailing = true;
    return false;
  }
  mWriteFailing = false;
  // Must follow a successful commit: it forgets what changed. After a failed write the changes
  // stay listed and the next flush retries them all.
  mCache->MarkWritten();
  return true;
}

void StoredSettings::OpenDatabase() {
  auto result = SettingsDatabase::Open(mPath);
  std::error_code ignored;
  // Only an existing regular file that failed for a lasting reason is moved. A file locked by
  // another process may be intact and has to stay in place.
  if (!result.database && !result.transient && std::filesystem::is_regular_file(mPath, ignored)) {
    if (!MoveAside(mPath)) return;
    Console::LogError("Stored settings: " + Quoted(mPath) + " is damaged (" + result.error +
                      "); moved it to " + Quoted(WithSuffix(mPath, ".corrupt")) +
                      " and started empty");
    result = SettingsDatabase::Open(mPath);
  }
  if (!result.database) {
    Console::LogError("Stored settings: cannot open " + Quoted(mPath) + " (" + result.error +
                      "); settings are kept in memory only");
    return;
  }
  mDatabase = std::move(result.database);
  // Load does not mark entries as changed, so the rows just read are not written back.
  for (auto& row : result.rows) mCache->Load(std::move(row.key), std::move(row.value));
}

}  // namespace Engine
