#pragma once
// The devserver command:
//
//   devserver [--port N] [--host ADDRESS] [--resources DIR] [--version-answer FILE.json]
//
// It prints the address it listens on and serves until interrupted (SIGINT or SIGTERM).
// Problems go to `err`; the address and help to `out`.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/devserver/lib/server_options.h"

namespace DevServer {

class CommandLine {
 public:
  static constexpr int kProblems = 1;  // a file, folder or address cannot be used
  static constexpr int kUsage = 2;     // the command line is wrong

  // `args` without the program name. The options, or nothing with `exitCode` set (0 after
  // --help).
  static std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::ostream& out,
                                            std::ostream& err, int& exitCode);
  // Parses, serves until a stop signal, and returns the exit code.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace DevServer
