/*
 * Turns command-line arguments into server options and runs the server until a stop signal. Run
 * blocks the signals first, then parses, creates and binds the server, starts it, announces its
 * address and waits. A failure before the start ends the run with an exit code instead.
 */
#include "tools/devserver/lib/command_line.h"

#include <signal.h>

#include <CLI/CLI.hpp>

#include "tools/devserver/lib/server.h"

namespace DevServer {

namespace {

// Blocks the stop signals in the calling thread and in every thread it starts afterwards, so
// that only the wait below receives them.
sigset_t BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

}  // namespace

std::optional<ServerOptions> CommandLine::Parse(const std::vector<std::string>& args,
                                                std::ostream& out, std::ostream& err,
                                                int& exitCode) {
  CLI::App app(
      "Development server for the client shell: version query, resource files and a game "
      "endpoint with demonstration handlers.",
      "devserver");
  app.set_version_flag("--version", std::string("devserver ") + SHELL_VERSION);
  ServerOptions options;
  std::string resources;
  std::string versionAnswer;
  app.add_option("--port", options.port, "Port to listen on; 0 picks a free one")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  CLI::Option* host = app.add_option("--host", options.host,
                                     "Address to listen on; other than loopback only when given")
                          ->capture_default_str();
  app.add_option("--resources", resources, "Resource-host folder served under /res/")
      ->check(CLI::ExistingDirectory)
      ->type_name("DIR");
  app.add_option("--version-answer", versionAnswer, "Version rules answering /version")
      ->check(CLI::ExistingFile)
      ->type_name("FILE.json");
  try {
    // CLI11 takes a vector of arguments in reverse order, because it consumes them from the back.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    // Help and version requests also arrive as exceptions, for which exit prints the text and
    // returns 0; the library's various error codes all become kUsage.
    exitCode = app.exit(error, out, err) == 0 ? 0 : kUsage;
    return std::nullopt;
  }
  // Giving --host at all sets this, even with the default address.
  options.allowNonLoopback = host->count() > 0;
  // An option left out stays unset in the result rather than becoming an empty path.
  if (!resources.empty()) options.resources = resources;
  if (!versionAnswer.empty()) options.versionAnswer = versionAnswer;
  return options;
}

int CommandLine::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Must come before the server starts threads, since a thread inherits the signal mask of its
  // creator; a thread with the signals unblocked could take one and end the process without Stop.
  const sigset_t signals = BlockStopSignals();
  int exitCode = 0;
  const std::optional<ServerOptions> options = Parse(args, out, err, exitCode);
  if (!options) return exitCode;
  std::string error;
  const std::unique_ptr<Server> server = Server::Create(*options, error);
  // Either step leaves its reason in `error`, printed below.
  if (!server || !server->Bind(error)) {
    err << "devserver: " << error << '\n';
    return kProblems;
  }
  server->Start();
  // The flush lets a program reading through a pipe see the address before the wait begins.
  out << "devserver listening on " << server->BaseUrl() << " (port " << server->Port() << ")"
      << std::endl;
  int received = 0;
  // Sleeps until SIGINT or SIGTERM is pending and consumes it, so the shutdown runs as ordinary
  // code and not in a signal handler.
  sigwait(&signals, &received);
  server->Stop();
  return 0;
}

}  // namespace DevServer
