/*
 * Registers the engine, framework and game types, turns off the engine's console output, then runs
 * the pack command line on the arguments and returns its result as the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/engine_types.h"
#include "framework/framework_types.h"
#include "game/game_types.h"
#include "tools/packlib/command_line.h"

int main(int argc, char** argv) {
  Engine::RegisterTypes();
  Framework::RegisterTypes();
  Game::RegisterTypes();
  // Engine warnings from decoding go through the problems list instead.
  Engine::Console::SetStandardOutput(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  return Pack::CommandLine::Run(args, std::cout, std::cerr);
}
