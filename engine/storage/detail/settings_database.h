#pragma once
// The SQLite file behind the stored settings: one connection, its prepared statements, the
// initial load and the per-flush transaction.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/detail/setting_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SettingsCache;

class SettingsDatabase {
 public:
  struct Row {
    std::string key;
    SettingValue value;
  };

  struct OpenResult {
    std::unique_ptr<SettingsDatabase> database;  // null when the open failed
    std::vector<Row> rows;
    std::string error;
    bool transient =
        false;  // the failure says nothing about the file (locked elsewhere, no memory)
  };

  // Opens or creates the file, checks it and reads every row. Rows that do not hold a valid
  // setting are skipped with a warning.
  static OpenResult Open(const std::filesystem::path& path);

  ~SettingsDatabase();
  SettingsDatabase(const SettingsDatabase&) = delete;
  SettingsDatabase& operator=(const SettingsDatabase&) = delete;

  // Writes the cache's changes in one transaction; on failure nothing is written.
  bool Write(const SettingsCache& cache);
  // Copies the log into the file, syncing both to the device.
  bool Checkpoint();
  const std::string& LastError() const { return mError; }

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  struct ConnectionDeleter {
    void operator()(sqlite3* connection) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  explicit SettingsDatabase(std::filesystem::path path);

  bool Check(std::vector<Row>& rows);
  bool Configure();
  bool Prepare();
  bool ReadRows(std::vector<Row>& rows);
  bool WriteChange(const std::string& key, const SettingValue& value);
  bool Exec(const char* sql);
  bool QueryText(const char* sql, std::string& text);
  bool PrepareOne(const char* sql, Statement& statement);
  bool Run(const Statement& statement);
  bool Fail();
  void RollBack();

  std::filesystem::path mPath;
  std::unique_ptr<sqlite3, ConnectionDeleter> mConnection;
  Statement mBegin;
  Statement mCommit;
  Statement mRollback;
  Statement mUpsert;
  Statement mDelete;
  Statement mDeleteAll;
  bool mWal = false;
  std::string mError;
  int mErrorCode = 0;
};

}  // namespace Engine
