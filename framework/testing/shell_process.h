#pragma once
// The shell executable of this build run as a child process, its standard output and error
// gathered through one pipe. A process still running when its owner goes is killed and reaped,
// so that a failed test leaves nothing behind.
//
//   ShellProcess shell({"--package", package, "--data", data, "--frames", "600"});
//   while (shell.Await(watchFd)) ...   // something to read from the watch, or more output
//   int status = shell.Wait();

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace Framework::Testing {

class ShellProcess {
 public:
  // The shell of this build.
  static std::filesystem::path Executable();

  explicit ShellProcess(const std::vector<std::string>& args);
  ~ShellProcess();
  ShellProcess(const ShellProcess&) = delete;
  ShellProcess& operator=(const ShellProcess&) = delete;

  // Waits until the process writes or ends, or `other` is readable, and takes the output; false
  // once the process has closed its output. A process that runs beyond the patience is killed.
  bool Await(int other = -1);
  const std::string& Output() const { return mText; }

  void Kill();
  // Reads the output to its end and reaps the process: its exit code, or minus the signal that
  // ended it.
  int Wait();

 private:
  // Takes what the pipe holds now; false once the process has closed it.
  bool ReadOutput();

  std::chrono::steady_clock::time_point mDeadline;
  pid_t mPid = -1;
  int mOutput = -1;
  std::string mText;
};

}  // namespace Framework::Testing
