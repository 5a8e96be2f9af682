#pragma once
// A piece of engine work that runs in the background: opening a bundle, loading an asset,
// opening a scene. Its progress may be read at any time (the worker moves it); it completes on
// the main thread, between frames, and then calls its completion callbacks once, in the order
// they were added. A callback added after completion runs at once.

#include <atomic>
#include <string>

#include "engine/core/delegate.h"
#include "engine/core/multicast_delegate.h"
#include "engine/core/object.h"

namespace Engine {

class AsyncRequest : public Object {
  ENGINE_OBJECT(AsyncRequest)

 public:
  using Callback = Delegate<void(AsyncRequest&)>;

  bool IsDone() const { return mDone; }
  // 0 to 1; 1 once done.
  float Progress() const { return mProgress.load(std::memory_order_relaxed); }
  // Done without an error.
  bool Succeeded() const { return mDone && mError.empty(); }
  // Why it failed; empty while running and after success.
  const std::string& GetError() const { return mError; }

  void AddCompleted(Callback callback);
  bool RemoveCompleted(const Callback& callback) { return mCompleted.RemoveFirst(callback); }

 protected:
  AsyncRequest() = default;

  // From any thread; never moves backwards.
  void SetProgress(float progress);
  // On the main thread, once.
  void Complete(std::string error);

 private:
  std::atomic<float> mProgress{0.0f};
  bool mDone = false;
  std::string mError;
  MulticastDelegate<void(AsyncRequest&)> mCompleted;
};

}  // namespace Engine
