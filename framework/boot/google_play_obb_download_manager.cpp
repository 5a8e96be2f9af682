/*
 * Keeps one process-wide state, filled on demand: the answer of the Android class probe and the
 * downloader that depends on it. Asking for the downloader runs the probe first, so where the
 * class is absent the caller gets null and nothing is built.
 */
#include "framework/boot/google_play_obb_download_manager.h"

#include <optional>

#include "engine/platform/platform.h"
#include "framework/boot/google_play_obb_downloader.h"

ENGINE_REGISTER(Framework::GooglePlayObbDownloadManager, "Framework.GooglePlayObbDownloadManager",
                Framework, .AsStatic())

namespace Framework {

namespace {

struct ManagerState {
  // Empty means not probed yet; a false answer is kept as well, so the probe is not repeated.
  std::optional<bool> available;
  std::shared_ptr<IGooglePlayObbDownloader> downloader;
};

ManagerState& State() {
  static ManagerState sState;
  return sState;
}

}  // namespace

bool GooglePlayObbDownloadManager::IsDownloaderAvailable() {
  std::optional<bool>& available = State().available;
  if (!available) available = Engine::Platform::Current().Android().HasClass("android.os.Build");
  return *available;
}

std::shared_ptr<IGooglePlayObbDownloader>
GooglePlayObbDownloadManager::GetGooglePlayObbDownloader() {
  if (!IsDownloaderAvailable()) return nullptr;
  std::shared_ptr<IGooglePlayObbDownloader>& downloader = State().downloader;
  if (!downloader) downloader = std::make_shared<GooglePlayObbDownloader>();
  return downloader;
}

void GooglePlayObbDownloadManager::Reset() {
  State() = ManagerState{};
}

}  // namespace Framework
