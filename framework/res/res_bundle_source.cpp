/*
 * Turns a bundle's path into an open bundle or a request that opens one. Locate sorts the path by
 * place: below the package's asset folder it becomes a file opened through the package, below the
 * writable data folder a path resolved by that folder, and elsewhere it is used as given.
 * OpenLocated passes the result to the loader for an open file or for a disk path, so Open and
 * OpenAsync differ only in those loaders. A failure to locate is logged and comes out as null.
 */
#include "framework/res/detail/res_bundle_source.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <variant>

#include "engine/app/application.h"
#include "engine/assets/asset_bundle.h"
#include "engine/core/console.h"
#include "engine/io/relative_path.h"

namespace Framework {

namespace {

using PackageFile = std::shared_ptr<const Engine::RandomAccessFile>;
// A file of the package, already open, or a path on disk; none after a logged failure.
using Located = std::optional<std::variant<PackageFile, std::filesystem::path>>;

// With root "/data", "/data/res/a" gives "res/a", while "/data" itself and "/database/a" give
// none. The size test comes first so that path[root.size()] stays in range. The view points into
// `path`, which has to outlive it.
std::optional<std::string_view> Below(std::string_view path, const std::string& root) {
  if (path.size() <= root.size() || !path.starts_with(root) || path[root.size()] != '/') {
    return std::nullopt;
  }
  return path.substr(root.size() + 1);
}

Located Fail(const std::string& resPath, const Engine::IoError& error) {
  Engine::Console::LogError("cannot open bundle " + resPath + ": " + error.Message());
  return std::nullopt;
}

Located Locate(const std::string& resPath) {
  Engine::Application* app = Engine::Application::Current();
  if (!app) return std::filesystem::path(resPath);
  if (auto inPackage = Below(resPath, app->StreamingAssetsPath())) {
    // Once the path is known to lie in this folder, a bad remainder or a failed open ends in Fail;
    // it does not fall through to the plain disk path.
    auto relative = Engine::RelativePath::Parse(*inPackage);
    if (!relative) return Fail(resPath, relative.Error());
    auto file = app->GetPackage().OpenFile(*relative);
    if (!file) return Fail(resPath, file.Error());
    return std::move(*file);
  }
  if (auto inData = Below(resPath, app->PersistentDataPath())) {
    auto relative = Engine::RelativePath::Parse(*inData);
    if (!relative) return Fail(resPath, relative.Error());
    auto full = app->GetDataFolder().FullPath(*relative);
    if (!full) return Fail(resPath, full.Error());
    return std::move(*full);
  }
  return std::filesystem::path(resPath);
}

template <class Result, class FromFile, class FromPath>
Result OpenLocated(const std::string& resPath, FromFile fromFile, FromPath fromPath) {
  Located located = Locate(resPath);
  if (!located) return nullptr;
  if (auto* file = std::get_if<PackageFile>(&*located)) return fromFile(std::move(*file));
  return fromPath(std::get<std::filesystem::path>(*located));
}

}  // namespace

std::shared_ptr<Engine::AssetBundle> ResBundleSource::Open(const std::string& resPath) {
  return OpenLocated<std::shared_ptr<Engine::AssetBundle>>(
      resPath, [](PackageFile file) { return Engine::AssetBundle::LoadFromFile(std::move(file)); },
      [](const std::filesystem::path& path) { return Engine::AssetBundle::LoadFromFile(path); });
}

std::shared_ptr<Engine::AssetBundleCreateRequest> ResBundleSource::OpenAsync(
    const std::string& resPath) {
  return OpenLocated<std::shared_ptr<Engine::AssetBundleCreateRequest>>(
      resPath,
      [](PackageFile file) { return Engine::AssetBundle::LoadFromFileAsync(std::move(file)); },
      [](const std::filesystem::path& path) {
        return Engine::AssetBundle::LoadFromFileAsync(path);
      });
}

}  // namespace Framework
