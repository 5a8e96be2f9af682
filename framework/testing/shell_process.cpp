/*
 * Spawns the shell with both output streams on one pipe and polls the non-blocking read end until
 * the child closes it. Await gathers text and enforces the deadline set at construction; Wait
 * repeats Await to the end of the output and only then reaps the child. A positive mPid marks a
 * child not yet reaped.
 */
#include "framework/testing/shell_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

extern char** environ;

namespace Framework::Testing {

namespace {

// Far beyond any run of the test, so that only a hung shell meets it.
constexpr std::chrono::seconds kPatience{60};

std::system_error SystemError(const char* what, int error = errno) {
  return std::system_error(error, std::generic_category(), what);
}

}  // namespace

std::filesystem::path ShellProcess::Executable() {
  return std::filesystem::path(SHELL_BINARY_DIR) / "bin" / "shell";
}

ShellProcess::ShellProcess(const std::vector<std::string>& args) {
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) throw SystemError("pipe2");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The pipe's own descriptors close on exec but these duplicates do not, so the shell holds the
  // write end only as its two output streams.
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
  const std::string program = Executable().string();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // posix_spawn returns its error number instead of setting errno, so the value is kept for
  // SystemError.
  const int spawned =
      ::posix_spawn(&mPid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  mOutput = pipe[0];
  // A constructor that throws gets no destructor call, so the read end is closed by hand.
  if (spawned != 0) {
    ::close(mOutput);
    throw SystemError("posix_spawn of the shell", spawned);
  }
  ::fcntl(mOutput, F_SETFL, O_NONBLOCK);
  mDeadline = std::chrono::steady_clock::now() + kPatience;
}

ShellProcess::~ShellProcess() {
  if (mPid > 0) {
    Kill();
    Wait();
  }
  if (mOutput >= 0) ::close(mOutput);
}

bool ShellProcess::ReadOutput() {
  char buffer[4096];
  for (;;) {
    const ssize_t length = ::read(mOutput, buffer, sizeof buffer);
    if (length > 0) {
      mText.append(buffer, static_cast<std::size_t>(length));
    } else {
      // EAGAIN means the pipe is drained but still open; a length of 0 is its end.
      return length < 0 && (errno == EAGAIN || errno == EINTR);
    }
  }
}

void ShellProcess::Kill() {
  if (mPid > 0) ::kill(mPid, SIGKILL);
}

bool ShellProcess::Await(int other) {
  if (!ReadOutput()) return false;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        mDeadline - std::chrono::steady_clock::now())
                        .count();
  if (left <= 0) Kill();  // the pipe closes as the process goes
  pollfd waiting[2] = {{mOutput, POLLIN, 0}, {other, POLLIN, 0}};
  ::poll(waiting, other < 0 ? 1 : 2, left <= 0 ? -1 : static_cast<int>(left));
  return ReadOutput();
}

int ShellProcess::Wait() {
  while (Await()) {
  }
  int status = 0;
  while (::waitpid(mPid, &status, 0) < 0 && errno == EINTR) {
  }
  // Keeps the destructor and Kill from signalling a pid the system may have given away again.
  mPid = -1;
  // An exit code of 3 gives 3; an end by SIGKILL gives -9.
  return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace Framework::Testing
