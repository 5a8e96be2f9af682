#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/bindings/app_binding_list.h"
#include "framework/app/common_alert.h"
#include "framework/host/script_callback.h"

namespace Framework::AppBindings {

namespace {

using Arguments = std::optional<std::vector<Engine::Value>>;

CommonAlert& SetContent(CommonAlert& self, std::string stringId, Arguments args) {
  return self.SetContent(std::move(stringId), args.value_or(std::vector<Engine::Value>()));
}

CommonAlert& SetContentLabel(CommonAlert& self, std::string text, const Arguments& args) {
  return args ? self.SetContentLabel(std::move(text), std::span<const Engine::Value>(*args))
              : self.SetContentLabel(std::move(text));
}

// The buttons answer in a later frame: a failing callback is logged and the frame goes on.
void Show(CommonAlert& self, CommonAlert::Callback confirm, CommonAlert::Callback cancel,
          CommonAlert::Callback close, std::optional<bool> showBg) {
  self.Show(ScriptCallback::Guard(std::move(confirm), "CommonAlert confirm"),
            ScriptCallback::Guard(std::move(cancel), "CommonAlert cancel"),
            ScriptCallback::Guard(std::move(close), "CommonAlert close"), showBg.value_or(false));
}

}  // namespace

void BindCommonAlert(Bindings& bindings) {
  bindings.Class<CommonAlert>()
      .StaticProperty("Instance", [] { return CommonAlert::Instance; })
      .Method("SetTitle", &CommonAlert::SetTitle, {"stringId"})
      .Method("SetContent", &SetContent, {"stringId", "args"})
      .Method("SetConfirmText", &CommonAlert::SetConfirmText, {"stringId"})
      .Method("SetCancelText", &CommonAlert::SetCancelText, {"stringId"})
      .Method("SetTitleLabel", &CommonAlert::SetTitleLabel, {"text"})
      .Method("SetContentLabel", &SetContentLabel, {"text", "args"})
      .Method("SetConfirmTextLabel", &CommonAlert::SetConfirmTextLabel, {"text"})
      .Method("SetCancelTextLabel", &CommonAlert::SetCancelTextLabel, {"text"})
      .Method("Show", &Show, {"confirm", "cancel", "close", "showBg"})
      .Method("Close", &CommonAlert::Close);
}

}  // namespace Framework::AppBindings
