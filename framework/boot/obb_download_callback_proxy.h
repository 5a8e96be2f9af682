#pragma once
// The native side of the plugin interface com.tessarine.framework.obb.OBBDownloadCallback,
// handed to "StartFetchOBB": it turns the Java side's calls into calls of the download
// callback. Calls on the thread that made it (the main thread) go straight through; calls from a
// Java thread wait in the main-thread queue of the runtime that was current then. The callback is
// held weakly: once it is gone, reports are dropped.

#include <functional>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/platform/android_java_proxy.h"
#include "framework/boot/i_google_play_obb_download_callback.h"

namespace Framework {

class ObbDownloadCallbackProxy : public Engine::AndroidJavaProxy {
  ENGINE_OBJECT(ObbDownloadCallbackProxy)

 public:
  static constexpr std::string_view kInterfaceName =
      "com.tessarine.framework.obb.OBBDownloadCallback";

  explicit ObbDownloadCallbackProxy(std::weak_ptr<IGooglePlayObbDownloadCallback> target);

  // "OnDownloadStateChanged" (int) and "OnDownloadProgress" (long, long, float, float). Another
  // method or arguments of another shape throw AndroidJavaException, as JNI would.
  Engine::Value Invoke(std::string_view method, const std::vector<Engine::Value>& args) override;

 private:
  using Report = std::function<void(IGooglePlayObbDownloadCallback&)>;

  Report Parse(std::string_view method, const std::vector<Engine::Value>& args) const;
  void Deliver(Report report);

  std::weak_ptr<IGooglePlayObbDownloadCallback> mTarget;
  std::thread::id mOwnerThread;
  Engine::MainThreadQueue* mQueue;
};

}  // namespace Framework
