#include <iostream>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "tools/packlib/command_line.h"

int main(int argc, char** argv) {
  // Engine warnings from decoding go through the problems list instead.
  Engine::Console::SetStandardOutput(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  return Pack::CommandLine::Run(args, std::cout, std::cerr);
}
