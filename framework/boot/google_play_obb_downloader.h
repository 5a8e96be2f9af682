#pragma once
// The store's expansion-file downloader over the app's Android plugin. The expansion folder is
// "<external storage>/Android/obb/<package>", its files "main.<version code>.<package>.obb" and
// "patch.<version code>.<package>.obb", as the store names them. Before each fetch the key and
// the salt of the build go into the static fields of the plugin's downloader service.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "framework/boot/i_google_play_obb_downloader.h"

namespace Framework {

class GooglePlayObbDownloader : public Engine::Object, public IGooglePlayObbDownloader {
  ENGINE_OBJECT(GooglePlayObbDownloader)

 public:
  static constexpr std::string_view kServiceClass =
      "com.tessarine.framework.obb.ExpansionDownloaderService";
  static constexpr std::string_view kMounted = "mounted";
  static constexpr std::size_t kSaltSize = 20;

  GooglePlayObbDownloader() = default;

  const std::string& PublicKey() const override { return mPublicKey; }
  void SetPublicKey(std::string key) override { mPublicKey = std::move(key); }

  // None unless the external storage is mounted; the folder is worked out once.
  std::optional<std::string> GetExpansionFilePath() override;
  // The file's path when it exists.
  std::optional<std::string> GetMainOBBPath() override;
  std::optional<std::string> GetPatchOBBPath() override;
  // An empty key or a salt of another size is reported on the console and handed over all the
  // same.
  void FetchOBB(std::shared_ptr<IGooglePlayObbDownloadCallback> callback) override;
  void ClearHistoryOBB() override;

 private:
  struct AppIdentity {
    std::string packageName;
    std::int32_t versionCode = 0;
  };

  // Read from the activity once; none when the package name cannot name a folder.
  const std::optional<AppIdentity>& Identity();
  std::optional<std::string> ExpansionFile(std::string_view kind);

  std::string mPublicKey;
  std::optional<std::string> mExpansionFilePath;
  std::optional<AppIdentity> mIdentity;
  bool mIdentityRead = false;
};

}  // namespace Framework
