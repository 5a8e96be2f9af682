#pragma once

namespace Shell {

enum ExitCode : int {
  kExitOk = 0,
  kExitProblems = 1,  // something the run needs cannot be used, or the run failed
  kExitUsage = 2,     // the command line is wrong
};

}  // namespace Shell
