// One table, one row per key: settings(key TEXT PRIMARY KEY, kind INTEGER, value). The kind
// says which of the three value kinds the row holds (1 int, 2 float, 3 string) because SQLite's
// own storage classes cannot tell them apart reliably: it stores a NaN as NULL. Floats are kept
// as REAL, which holds every float exactly, so the file stays readable with the sqlite3 tool.
//
// The file runs in write-ahead-log mode with synchronous=NORMAL: every commit is atomic and
// survives a kill of the process, and a power loss can at worst drop the latest commits, never
// corrupt the file. Save adds a checkpoint, which syncs the log and the file to the device.
#include "engine/storage/detail/settings_database.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/console.h"
#include "engine/storage/detail/settings_cache.h"

namespace Engine {

namespace {

enum Kind : int { kKindInt = 1, kKindFloat = 2, kKindString = 3 };

// Integrity reports can run to many lines; the first part says enough for the console.
std::string Summary(std::string text) {
  constexpr std::size_t kLength = 160;
  for (char& c : text) c = c == '\n' ? ' ' : c;
  return text.size() > kLength ? text.substr(0, kLength) + "..." : text;
}

bool IsTransient(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = sqlite3_column_text(statement, column);
  int size = sqlite3_column_bytes(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
              : std::string();
}

// Reads the value of a row; gives why the row holds no valid setting, or null.
const char* ReadValue(sqlite3_stmt* statement, SettingValue& value) {
  int type = sqlite3_column_type(statement, 2);
  switch (sqlite3_column_int(statement, 1)) {
    case kKindInt: {
      if (type != SQLITE_INTEGER) return "the int is not an integer";
      sqlite3_int64 number = sqlite3_column_int64(statement, 2);
      if (number < std::numeric_limits<std::int32_t>::min() ||
          number > std::numeric_limits<std::int32_t>::max()) {
        return "the int is out of the 32-bit range";
      }
      value = static_cast<std::int32_t>(number);
      return nullptr;
    }
    case kKindFloat:
      if (type == SQLITE_NULL) {
        value = std::numeric_limits<float>::quiet_NaN();
      } else if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
        value = static_cast<float>(sqlite3_column_double(statement, 2));
      } else {
        return "the float is not a number";
      }
      return nullptr;
    case kKindString:
      if (type != SQLITE_TEXT) return "the string is not text";
      value = ColumnText(statement, 2);
      return nullptr;
    default: return "its kind is unknown";
  }
}

}  // namespace

void SettingsDatabase::StatementDeleter::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

void SettingsDatabase::ConnectionDeleter::operator()(sqlite3* connection) const {
  sqlite3_close_v2(connection);
}

SettingsDatabase::SettingsDatabase(std::filesystem::path path) : mPath(std::move(path)) {}

SettingsDatabase::~SettingsDatabase() = default;

SettingsDatabase::OpenResult SettingsDatabase::Open(const std::filesystem::path& path) {
  OpenResult result;
  // An absolute name can never be taken for a "file:" URI, and an empty one would open a
  // temporary database.
  std::error_code pathError;
  auto absolute = path.empty() ? path : std::filesystem::absolute(path, pathError);
  if (absolute.empty() || pathError) {
    result.error = "not a usable file path";
    return result;
  }
  std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(std::move(absolute)));
  sqlite3* connection = nullptr;
  int code = sqlite3_open_v2(
      database->mPath.c_str(), &connection,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
      nullptr);
  database->mConnection.reset(connection);
  bool ok = code == SQLITE_OK
                ? database->Check(result.rows) && database->Configure() && database->Prepare()
                : database->Fail();
  if (ok) {
    result.database = std::move(database);
  } else {
    result.error = database->mError;
    result.transient = IsTransient(database->mErrorCode);
    result.rows.clear();
  }
  return result;
}

// Checks the file before anything writes to it, so that a damaged file is moved aside as it was.
bool SettingsDatabase::Check(std::vector<Row>& rows) {
  // Closing a connection copies its log into the file; a damaged file must keep both as found.
  sqlite3_db_config(mConnection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::string check;
  if (!QueryText("PRAGMA quick_check", check)) return false;
  if (check != "ok") {
    mError = "integrity check failed: " + Summary(check);
    return false;
  }
  std::string tables;
  if (!QueryText("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'",
                 tables)) {
    return false;
  }
  if (tables != "0" && !ReadRows(rows)) return false;
  sqlite3_db_config(mConnection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return true;
}

bool SettingsDatabase::Configure() {
  std::string mode;
  if (!QueryText("PRAGMA journal_mode=WAL", mode)) return false;
  mWal = mode == "wal";
  if (!mWal) {
    Console::LogWarning("Stored settings: '" + mPath.string() + "' cannot use a write-ahead log (" +
                        mode + " journal instead)");
  }
  // A rollback journal needs full syncs to stay consistent through a power loss.
  return Exec(mWal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL") &&
         Exec(
             "CREATE TABLE IF NOT EXISTS settings("
             "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
}

bool SettingsDatabase::Prepare() {
  return PrepareOne("BEGIN IMMEDIATE", mBegin) && PrepareOne("COMMIT", mCommit) &&
         PrepareOne("ROLLBACK", mRollback) &&
         PrepareOne("INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)",
                    mUpsert) &&
         PrepareOne("DELETE FROM settings WHERE key = ?1", mDelete) &&
         PrepareOne("DELETE FROM settings", mDeleteAll);
}

bool SettingsDatabase::ReadRows(std::vector<Row>& rows) {
  Statement select;
  if (!PrepareOne("SELECT key, kind, value FROM settings", select)) return false;
  int code;
  while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
    Row row{ColumnText(select.get(), 0), {}};
    if (const char* problem = ReadValue(select.get(), row.value)) {
      Console::LogWarning("Stored settings: skipped the entry '" + row.key + "' of '" +
                          mPath.string() + "': " + problem);
      continue;
    }
    rows.push_back(std::move(row));
  }
  return code == SQLITE_DONE || Fail();
}

bool SettingsDatabase::Write(const SettingsCache& cache) {
  if (!Run(mBegin)) return false;
  bool ok = !cache.ClearsAll() || Run(mDeleteAll);
  if (ok) {
    cache.ForEachChange([this, &ok](const std::string& key, const SettingValue& value) {
      ok = WriteChange(key, value);
      return ok;
    });
  }
  ok = ok && Run(mCommit);
  if (!ok) RollBack();
  return ok;
}

bool SettingsDatabase::WriteChange(const std::string& key, const SettingValue& value) {
  sqlite3_stmt* statement =
      std::holds_alternative<std::monostate>(value) ? mDelete.get() : mUpsert.get();
  sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(statement, 2, kKindInt);
    sqlite3_bind_int(statement, 3, *number);
  } else if (const auto* real = std::get_if<float>(&value)) {
    sqlite3_bind_int(statement, 2, kKindFloat);
    if (std::isnan(*real)) {
      sqlite3_bind_null(statement, 3);
    } else {
      sqlite3_bind_double(statement, 3, static_cast<double>(*real));
    }
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    sqlite3_bind_int(statement, 2, kKindString);
    sqlite3_bind_text64(statement, 3, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  bool ok = sqlite3_step(statement) == SQLITE_DONE || Fail();
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return ok;
}

bool SettingsDatabase::Checkpoint() {
  if (!mWal) return true;
  return sqlite3_wal_checkpoint_v2(mConnection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                   nullptr) == SQLITE_OK ||
         Fail();
}

bool SettingsDatabase::Exec(const char* sql) {
  return sqlite3_exec(mConnection.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK || Fail();
}

bool SettingsDatabase::QueryText(const char* sql, std::string& text) {
  Statement statement;
  if (!PrepareOne(sql, statement)) return false;
  int code = sqlite3_step(statement.get());
  if (code == SQLITE_ROW) text = ColumnText(statement.get(), 0);
  return code == SQLITE_ROW || code == SQLITE_DONE || Fail();
}

bool SettingsDatabase::PrepareOne(const char* sql, Statement& statement) {
  sqlite3_stmt* prepared = nullptr;
  int code =
      sqlite3_prepare_v3(mConnection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
  statement.reset(prepared);
  return code == SQLITE_OK || Fail();
}

bool SettingsDatabase::Run(const Statement& statement) {
  bool ok = sqlite3_step(statement.get()) == SQLITE_DONE || Fail();
  sqlite3_reset(statement.get());
  return ok;
}

bool SettingsDatabase::Fail() {
  mError = sqlite3_errmsg(mConnection.get());
  mErrorCode = sqlite3_extended_errcode(mConnection.get());
  return false;
}

void SettingsDatabase::RollBack() {
  // A failed commit may already have ended the transaction.
  if (!sqlite3_get_autocommit(mConnection.get())) {
    sqlite3_step(mRollback.get());
    sqlite3_reset(mRollback.get());
  }
}

}  // namespace Engine
