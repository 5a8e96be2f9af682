#pragma once
// Script functions that native code calls later, from inside a frame (a load that finished, a
// timer, a server reply, an event): a Lua error there is logged with its traceback and the
// caller goes on, instead of ending the pass or the frame that happened to run the callback.
//
//   ResManager::LoadAsset(name, type, ScriptCallback::Guard(onLoaded, "ResManager.LoadAsset"));

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/console.h"
#include "engine/core/delegate.h"
#include "engine/script/script_error.h"

namespace Framework {

class ScriptCallback {
 public:
  ScriptCallback() = delete;

  // Empty for an empty callback. The guarded callback is a new delegate: keep the original
  // where callbacks are removed by identity.
  template <class... A>
  static Engine::Delegate<void(A...)> Guard(Engine::Delegate<void(A...)> callback,
                                            std::string_view what) {
    if (!callback) return {};
    return [callback = std::move(callback), what = std::string(what)](A... args) {
      try {
        callback(std::forward<A>(args)...);
      } catch (const Engine::Script::ScriptError& error) {
        Report(what, error);
      }
    };
  }

  // "<what>: script callback failed: <message>" and the traceback, as an error.
  static void Report(std::string_view what, const Engine::Script::ScriptError& error) {
    Engine::Console::LogError(std::string(what) + ": script callback failed: " + error.what());
  }
};

}  // namespace Framework
