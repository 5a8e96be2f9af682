/*
 * Passes the program's arguments and the standard streams to ShellCommandLine and exits with its
 * code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "apps/shell/lib/shell_command_line.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return Shell::ShellCommandLine::Run(args, std::cout, std::cerr);
}
