#include <utility>

#include "framework/app/bindings/app_binding_list.h"
#include "framework/app/policy_alert.h"
#include "framework/host/script_callback.h"

namespace Framework::AppBindings {

namespace {

void Show(PolicyAlert& self, PolicyAlert::Callback confirm, PolicyAlert::Callback cancel) {
  self.Show(ScriptCallback::Guard(std::move(confirm), "PolicyAlert confirm"),
            ScriptCallback::Guard(std::move(cancel), "PolicyAlert cancel"));
}

}  // namespace

void BindPolicyAlert(Bindings& bindings) {
  bindings.Class<PolicyAlert>()
      .Method("Show", &Show, {"confirm", "cancel"})
      .Method("Close", &PolicyAlert::Close);
}

}  // namespace Framework::AppBindings
