/*
 * Exposes ActionDelegate and its Args to scripts, storing a script function as a native delegate
 * that contains script errors.
 */
#include <string>

#include "engine/core/console.h"
#include "engine/script/script_error.h"
#include "framework/action/action_delegate.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

using Args = ActionDelegate::Args;

namespace {

// A Lua error in the function fails the action, logged with its traceback.
void SetDelegate(Args& self, ActionDelegate::Function function) {
  // An empty function must clear the delegate; wrapping it would make HasDelegate true with
  // nothing to call.
  if (!function) {
    self.Delegate = nullptr;
    return;
  }
  self.Delegate = [function = std::move(function)](const Engine::Value& args) {
    try {
      return function(args);
    } catch (const Engine::Script::ScriptError& error) {
      // Only ScriptError is turned into a false result; other exceptions still travel to whoever
      // runs the delegate.
      Engine::Console::LogError(std::string("ActionDelegate: script callback failed: ") +
                                error.what());
      return false;
    }
  };
}

}  // namespace

void BindActionDelegate(Bindings& bindings) {
  bindings.Class<ActionDelegate>();
  bindings.Class<Args>()
      .Property("DelegateArgs", &Args::DelegateArgs)
      .Method("SetDelegate", &SetDelegate, {"delegate(args)"})
      .Property("HasDelegate", [](const Args& self) { return static_cast<bool>(self.Delegate); });
}

}  // namespace Framework::HostBindings
