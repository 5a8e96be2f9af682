#pragma once
// The files of a resource-host folder, looked up by the path that follows the URL prefix.
// Paths are checked before anything is read, so no request reaches outside the folder, links
// out of it included. Safe to use from several threads.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/value.h"
#include "engine/io/package.h"

namespace DevServer {

struct HostedFile {
  int status = 404;    // 200, 400 for a path that is refused, 404 for one that names no file
  Engine::Bytes data;  // the file's bytes when the status is 200
  std::string error;   // why not, naming the path, otherwise
};

class ResourceHost {
 public:
  // Serves nothing: every path answers 404.
  ResourceHost() = default;
  // Nothing, with `error` naming the folder, when it cannot be opened.
  static std::optional<ResourceHost> Open(const std::filesystem::path& folder, std::string& error);

  HostedFile Serve(std::string_view path) const;

 private:
  explicit ResourceHost(Engine::Package package) : mPackage(std::move(package)) {}

  std::optional<Engine::Package> mPackage;
};

}  // namespace DevServer
