/*
 * Passes the arguments after the program name to CommandLine::Run and exits with its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/devserver/lib/command_line.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return DevServer::CommandLine::Run(args, std::cout, std::cerr);
}
