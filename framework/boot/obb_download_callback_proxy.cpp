/*
 * Carries calls from the Java plugin to the C++ download callback. Each call is first parsed into
 * a closure over plain values and then delivered: at once on the thread that made the proxy,
 * otherwise through the main-thread queue. Both routes lock the weak target right before the
 * report runs, so a callback destroyed in the meantime is skipped.
 */
#include "framework/boot/obb_download_callback_proxy.h"

#include <string>

#include "engine/core/console.h"
#include "engine/loop/runtime.h"
#include "engine/platform/android_java_exception.h"
#include "engine/platform/java_value.h"

ENGINE_REGISTER(Framework::ObbDownloadCallbackProxy, "Framework.ObbDownloadCallbackProxy",
                Framework, .Base<Engine::AndroidJavaProxy>())

namespace Framework {

namespace {

void RequireArguments(std::string_view method, const std::vector<Engine::Value>& args,
                      std::size_t count) {
  if (args.size() == count) return;
  throw Engine::AndroidJavaException("java.lang.IllegalArgumentException: " + std::string(method) +
                                     " takes " + std::to_string(count) + " arguments, not " +
                                     std::to_string(args.size()));
}

// Null when no runtime is current; Deliver then logs and drops reports from other threads.
Engine::MainThreadQueue* CurrentQueue() {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  return runtime ? &runtime->GetMainThreadQueue() : nullptr;
}

}  // namespace

ObbDownloadCallbackProxy::ObbDownloadCallbackProxy(
    std::weak_ptr<IGooglePlayObbDownloadCallback> target)
    : AndroidJavaProxy(std::string(kInterfaceName)),
      mTarget(std::move(target)),
      mOwnerThread(std::this_thread::get_id()),
      mQueue(CurrentQueue()) {}

Engine::Value ObbDownloadCallbackProxy::Invoke(std::string_view method,
                                               const std::vector<Engine::Value>& args) {
  // Parsing happens on the calling thread before anything is queued, so a malformed call throws to
  // its caller and not in a later frame.
  Deliver(Parse(method, args));
  return {};
}

ObbDownloadCallbackProxy::Report ObbDownloadCallbackProxy::Parse(
    std::string_view method, const std::vector<Engine::Value>& args) const {
  using Engine::JavaValueAs;
  if (method == "OnDownloadStateChanged") {
    RequireArguments(method, args, 1);
    const int state = JavaValueAs<std::int32_t>(args[0], method);
    return
        [state](IGooglePlayObbDownloadCallback& target) { target.OnDownloadStateChanged(state); };
  }
  if (method == "OnDownloadProgress") {
    RequireArguments(method, args, 4);
    const auto progress = JavaValueAs<std::int64_t>(args[0], method);
    const auto total = JavaValueAs<std::int64_t>(args[1], method);
    const auto speed = JavaValueAs<float>(args[2], method);
    const auto remaining = JavaValueAs<float>(args[3], method);
    // Copies the four numbers, since a queued report runs after Invoke has returned and must not
    // refer to `args`.
    return [=](IGooglePlayObbDownloadCallback& target) {
      target.OnDownloadProgress(progress, total, speed, remaining);
    };
  }
  throw Engine::AndroidJavaException("java.lang.NoSuchMethodError: " + InterfaceName() + "." +
                                     std::string(method));
}

void ObbDownloadCallbackProxy::Deliver(Report report) {
  if (std::this_thread::get_id() == mOwnerThread) {
    if (auto target = mTarget.lock()) report(*target);
    return;
  }
  if (!mQueue) {
    Engine::Console::LogError(
        "ObbDownloadCallbackProxy: a download report from another thread is dropped: no "
        "main-thread queue");
    return;
  }
  // Captures a copy of the weak pointer instead of `this`, so a waiting report does not need the
  // proxy to exist any more.
  mQueue->Post([target = mTarget, report = std::move(report)] {
    if (auto alive = target.lock()) report(*alive);
  });
}

}  // namespace Framework
