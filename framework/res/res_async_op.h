#pragma once
// Base of the resource operations (bundle, asset, packed sprite, scene). Each is known to the
// resource manager's cache under its HashId from creation until it is destroyed, so that
// requests for the same name share one operation.

#include <memory>
#include <string>

#include "engine/assets/async_request.h"
#include "framework/async/async_op_base.h"

namespace Framework {

class ResAsyncOp : public AsyncOpBase {
  ENGINE_OBJECT(ResAsyncOp)

 public:
  const std::string& HashId() const { return mHashId; }

 protected:
  explicit ResAsyncOp(std::string hashId) : mHashId(std::move(hashId)) {}

  // Enters the cache; a concrete operation's OnInit ends with this.
  void OnInit() override;
  // Leaves the cache, unless another operation holds the key by now; a concrete operation's
  // OnDestroy ends with this.
  void OnDestroy() override;

  // The completion callback of an engine request, holding the operation weakly; equal each time
  // it is made, so that it can be removed again.
  template <class T>
  Engine::AsyncRequest::Callback CompletionOf(void (T::*method)(Engine::AsyncRequest&)) {
    return Engine::AsyncRequest::Callback::Bind(std::static_pointer_cast<T>(shared_from_this()),
                                                method);
  }

 private:
  std::string mHashId;
};

}  // namespace Framework
