/*
 * Lets scripts create an AndroidBackAction and change its callback, switch and handle index.
 * Callbacks pass through Guarded on both ways in, creation and assignment.
 */
#include <memory>
#include <optional>
#include <utility>

#include "framework/host/bindings/binding_list.h"
#include "framework/host/script_callback.h"
#include "framework/input/android_back_action.h"

namespace Framework::HostBindings {

namespace {

AndroidBackAction::Callback Guarded(AndroidBackAction::Callback action) {
  return ScriptCallback::Guard(std::move(action), "AndroidBackAction");
}

std::shared_ptr<AndroidBackAction> New(AndroidBackAction::Callback action,
                                       std::optional<bool> enable) {
  // An omitted enable counts as true; an explicit false is kept.
  return std::make_shared<AndroidBackAction>(Guarded(std::move(action)), enable.value_or(true));
}

}  // namespace

// The back key arrives in a frame: a failing action is logged and the frame goes on.
void BindAndroidBackAction(Bindings& bindings) {
  bindings.Class<AndroidBackAction>()
      .StaticMethod("New", &New, {"action", "enable"})
      .Property(
          "Action", [](const AndroidBackAction& self) { return self.Action; },
          [](AndroidBackAction& self, AndroidBackAction::Callback action) {
            // Guarding only in New would leave a callback assigned later unprotected. Reading
            // Action returns the stored callback, which is therefore the guarded one and not the
            // bare script function.
            self.Action = Guarded(std::move(action));
          })
      .Property("Enable", &AndroidBackAction::Enable)
      .Property("HandleIndex", &AndroidBackAction::HandleIndex);
}

}  // namespace Framework::HostBindings
