/*
 * Registers the engine, framework and game types before the shell's command line runs, passes it
 * the arguments without the program name, and returns its result as the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "apps/shell/lib/shell_command_line.h"
#include "engine/engine_types.h"
#include "framework/framework_types.h"
#include "game/game_types.h"

int main(int argc, char** argv) {
  Engine::RegisterTypes();
  Framework::RegisterTypes();
  Game::RegisterTypes();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return Shell::ShellCommandLine::Run(args, std::cout, std::cerr);
}
