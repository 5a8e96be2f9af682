#pragma once
// The store's downloader of expansion files: where they live on the device, and a fetch that
// reports through a callback. Paths are none when there is no such folder or file.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/type_builder.h"
#include "framework/boot/i_google_play_obb_download_callback.h"

namespace Framework {

class IGooglePlayObbDownloader {
  ENGINE_TYPE(IGooglePlayObbDownloader)

 public:
  virtual ~IGooglePlayObbDownloader() = default;

  // The app's public key for the store's download service (base64 text).
  virtual const std::string& PublicKey() const = 0;
  virtual void SetPublicKey(std::string key) = 0;
  virtual std::optional<std::string> GetExpansionFilePath() = 0;
  virtual std::optional<std::string> GetMainOBBPath() = 0;
  virtual std::optional<std::string> GetPatchOBBPath() = 0;
  virtual void FetchOBB(std::shared_ptr<IGooglePlayObbDownloadCallback> callback) = 0;
  virtual void ClearHistoryOBB() = 0;
};

}  // namespace Framework
