#pragma once
// What the development server serves and where it listens.

#include <filesystem>
#include <optional>
#include <string>

namespace DevServer {

struct ServerOptions {
  std::string host = "127.0.0.1";
  // Loopback only unless this is set: the game endpoint answers anybody who can reach it.
  bool allowNonLoopback = false;
  int port = 0;  // 0 picks a free one
  std::optional<std::filesystem::path> resources;
  std::optional<std::filesystem::path> versionAnswer;
};

}  // namespace DevServer
