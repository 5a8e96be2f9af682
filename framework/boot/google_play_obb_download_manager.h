#pragma once
// Hands out the one expansion-file downloader of the run, where there is a store to download
// from: on Android, known by the platform's build-information class.

#include <memory>

#include "engine/core/type_builder.h"
#include "framework/boot/i_google_play_obb_downloader.h"

namespace Framework {

class GooglePlayObbDownloadManager {
  ENGINE_TYPE(GooglePlayObbDownloadManager)

 public:
  GooglePlayObbDownloadManager() = delete;

  // Looks for android.os.Build once.
  static bool IsDownloaderAvailable();
  // Made on the first call; null where no downloader is available.
  static std::shared_ptr<IGooglePlayObbDownloader> GetGooglePlayObbDownloader();

  // Back to the state at process start. Tests play several devices in one process with it.
  static void Reset();
};

}  // namespace Framework
