#pragma once
// Internal: opens a bundle by the path ResHelper formed for it. Below the read-only folder the
// file is read from the app package; below the writable folder it is opened through the data
// folder, which refuses links that lead out of it; any other path is a file on disk. Failures
// are logged with the path and give null.

#include <memory>
#include <string>

namespace Engine {
class AssetBundle;
class AssetBundleCreateRequest;
}  // namespace Engine

namespace Framework {

class ResBundleSource {
 public:
  ResBundleSource() = delete;

  static std::shared_ptr<Engine::AssetBundle> Open(const std::string& resPath);
  static std::shared_ptr<Engine::AssetBundleCreateRequest> OpenAsync(const std::string& resPath);
};

}  // namespace Framework
