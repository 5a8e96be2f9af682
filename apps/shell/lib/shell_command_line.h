#pragma once
// The shell command:
//
//   shell --package DIR|ZIP --data DIR [--device PROFILE.json] [--frames N | --seconds S]
//         [--fps F] [--frame-guard MS] [--until-quit] [--dev] [--hot-update] [--report]
//         [--report-json FILE] [--snapshot FRAME:FILE.png]... [--snapshot-every N DIR]
//         [--window [--window-shot FRAME:FILE.png]...]
//   shell --lua-api | --help | --version
//
// Exit codes (ExitCode): 0 when the run ends as asked or the app quits; 1 when the package, data
// folder, device profile or boot scene cannot be used, a scripted input step fails, the script
// does not start, an --until-quit run reaches its limit, or the JSON report cannot be written;
// 2 for a wrong command line.
//
// A new option: a field in ShellOptions, one statement in AddOptions (and its conversion in
// Complete when CLI11 cannot fill the field directly), then its work in ShellRun.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "apps/shell/lib/shell_options.h"

namespace Shell {

class ShellCommandLine {
 public:
  // `args` without the program name. The options, or nothing with `exitCode` set: 0 once help,
  // the version or the script API has been printed.
  static std::optional<ShellOptions> Parse(const std::vector<std::string>& args, std::ostream& out,
                                           std::ostream& err, int& exitCode);
  // Parses, runs and returns the exit code.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace Shell
