#pragma once
// The pack tool's commands:
//
//   pack build SOURCE OUT [--previous PREVIOUS_OUT] [--host HOST_DIR] [--sign-key KEY_FILE]
//   pack keygen PUBLIC_OUT SECRET_OUT
//   pack sign KEY FILE
//
// Problems go to `err`, one line each; progress and help to `out`.

#include <ostream>
#include <string>
#include <vector>

namespace Pack {

class CommandLine {
 public:
  static constexpr int kProblems = 1;  // the input is broken; every problem is on `err`
  static constexpr int kUsage = 2;     // the command line is wrong

  // `args` without the program name. The exit code: 0, kProblems or kUsage.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace Pack
