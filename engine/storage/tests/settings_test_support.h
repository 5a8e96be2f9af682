#pragma once
// Shared by the stored-settings tests: a temporary folder, a raw look into a database file, a
// console capture, and a child process that the test kills with SIGKILL.

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/console.h"

namespace SettingsTest {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stored_settings_XXXXXX");
    mPath = mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(mPath); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return mPath / name; }

 private:
  std::filesystem::path mPath;
};

// A plain SQLite connection to the file, as another tool would open it.
class RawDatabase {
 public:
  explicit RawDatabase(const std::filesystem::path& path) {
    sqlite3_open_v2(path.c_str(), &mConnection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
  }
  ~RawDatabase() { sqlite3_close_v2(mConnection); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  bool Exec(const std::string& sql) {
    return sqlite3_exec(mConnection, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }

  // The first column of the first row as text: "<null>", "<none>" when there is no row, or
  // "<error>".
  std::string Text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(mConnection, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      return "<error>";
    }
    int code = sqlite3_step(statement);
    std::string text = code == SQLITE_DONE ? "<none>" : "<error>";
    if (code == SQLITE_ROW) {
      const unsigned char* column = sqlite3_column_text(statement, 0);
      text = column ? reinterpret_cast<const char*>(column) : "<null>";
    }
    sqlite3_finalize(statement);
    return text;
  }

 private:
  sqlite3* mConnection = nullptr;
};

// Captures the console while it lives.
class ConsoleCapture {
 public:
  ConsoleCapture() { Engine::Console::AddSink(mSink); }
  ~ConsoleCapture() { Engine::Console::RemoveSink(mSink); }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  bool Contains(std::string_view fragment) const { return mSink->Contains(fragment); }
  int Count(Engine::LogSeverity severity) const {
    int count = 0;
    for (const auto& line : mSink->Lines()) count += line.severity == severity ? 1 : 0;
    return count;
  }

 private:
  std::shared_ptr<Engine::CaptureSink> mSink = std::make_shared<Engine::CaptureSink>();
};

// Runs `body` in a forked child. The body reports progress with Tell(byte) and never returns
// on its own (it writes until it is killed); the parent waits for bytes with Hear().
class KilledChild {
 public:
  using Body = std::function<void(const std::function<void(char)>& tell)>;

  explicit KilledChild(const Body& body) {
    int fds[2];
    if (pipe(fds) != 0) return;
    mPid = fork();
    if (mPid == 0) {
      close(fds[0]);
      RunChild(body, fds[1]);
    }
    close(fds[1]);
    mRead = fds[0];
  }

  ~KilledChild() {
    Kill();
    if (mRead >= 0) close(mRead);
  }
  KilledChild(const KilledChild&) = delete;
  KilledChild& operator=(const KilledChild&) = delete;

  // The next byte the child told, or 0 when the child ended without telling.
  char Hear() {
    char byte = 0;
    return read(mRead, &byte, 1) == 1 ? byte : '\0';
  }

  // True when the child was still running and died of the SIGKILL.
  bool Kill() {
    if (mPid <= 0) return false;
    kill(mPid, SIGKILL);
    int status = 0;
    waitpid(mPid, &status, 0);
    mPid = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  [[noreturn]] static void RunChild(const Body& body, int fd) {
    try {
      body([fd](char byte) {
        if (write(fd, &byte, 1) != 1) _exit(3);
      });
    } catch (...) {
      _exit(2);
    }
    _exit(1);
  }

  pid_t mPid = -1;
  int mRead = -1;
};

}  // namespace SettingsTest
