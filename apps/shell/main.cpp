#include <CLI/CLI.hpp>

#include <iostream>

#include "framework/host/interpreter_entry.h"

int main(int argc, char** argv) {
  CLI::App app{"Client shell: boots the game package and runs it"};
  app.set_version_flag("--version", std::string("shell ") + SHELL_VERSION);
  bool luaApi = false;
  app.add_flag("--lua-api", luaApi,
               "Print every binding the shell offers to scripts as Lua language-server annotations");
  CLI11_PARSE(app, argc, argv);

  if (luaApi) {
    std::cout << Framework::InterpreterEntry::LuaApi();
    return 0;
  }
  std::cout << app.help();
  return 0;
}
