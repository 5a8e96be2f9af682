/*
 * Keeps the progress, outcome and callbacks of background work, with progress atomic because
 * workers raise it while other threads read.
 */
#include "engine/assets/async_request.h"

#include <cassert>

ENGINE_REGISTER(Engine::AsyncRequest, "Engine.AsyncRequest", Engine, .Base<Engine::Object>())

namespace Engine {

void AsyncRequest::AddCompleted(Callback callback) {
  if (mDone) {
    callback(*this);
    return;
  }
  mCompleted.Add(std::move(callback));
}

void AsyncRequest::SetProgress(float progress) {
  float current = mProgress.load(std::memory_order_relaxed);
  // A failed exchange reloads current, so a late 0.4 after 0.7 ends the loop unchanged.
  while (current < progress &&
         !mProgress.compare_exchange_weak(current, progress, std::memory_order_relaxed)) {
  }
}

void AsyncRequest::Complete(std::string error) {
  assert(!mDone && "a request completes once");
  mError = std::move(error);
  mDone = true;
  mProgress.store(1.0f, std::memory_order_relaxed);
  // The done state is already set here, so callbacks see the final result.
  MulticastDelegate<void(AsyncRequest&)> callbacks = std::move(mCompleted);
  callbacks.Invoke(*this);
}

}  // namespace Engine
