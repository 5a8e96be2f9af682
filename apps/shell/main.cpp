#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
  CLI::App app{"Client shell: boots the game package and runs it"};
  app.set_version_flag("--version", std::string("shell ") + SHELL_VERSION);
  CLI11_PARSE(app, argc, argv);
  return 0;
}
