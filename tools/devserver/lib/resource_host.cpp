/*
 * Opens a folder as an engine package and answers path lookups with an HTTP status and either
 * bytes or an error text. Serve refuses a malformed path before it asks the package to read.
 */
#include "tools/devserver/lib/resource_host.h"

namespace DevServer {

std::optional<ResourceHost> ResourceHost::Open(const std::filesystem::path& folder,
                                               std::string& error) {
  auto package = Engine::Package::OpenDirectory(folder);
  if (!package) {
    error = package.Error().Message();
    return std::nullopt;
  }
  return ResourceHost(std::move(*package));
}

HostedFile ResourceHost::Serve(std::string_view path) const {
  HostedFile file;
  if (!mPackage) {
    // The status stays at the 404 that HostedFile starts with.
    file.error = "no resource folder is served";
    return file;
  }
  const auto relative = Engine::RelativePath::Parse(path);
  if (!relative) {
    file.status = 400;
    file.error = relative.Error().Message();
    return file;
  }
  auto bytes = mPackage->ReadBytes(*relative);
  if (!bytes) {
    const Engine::IoErrc code = bytes.Error().Code();
    // A path that parsed can still be refused by the package, which gives 400. WrongKind counts as
    // not found, and other read errors become 500.
    file.status = code == Engine::IoErrc::InvalidPath                                     ? 400
                  : code == Engine::IoErrc::NotFound || code == Engine::IoErrc::WrongKind ? 404
                                                                                          : 500;
    file.error = bytes.Error().Message();
    return file;
  }
  file.status = 200;
  file.data = std::move(*bytes);
  return file;
}

}  // namespace DevServer
