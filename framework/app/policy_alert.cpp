/*
 * Runs a dialog whose two answers go to the callbacks given to Show, while the policy button opens
 * the configured page without answering anything. Awake hides the object and wires the buttons
 * once; Show stores the callbacks and reveals the object; Close drops them and hides it again. The
 * click handlers look up the callbacks when clicked, so the wiring stays the same from one Show to
 * the next.
 */
#include "framework/app/policy_alert.h"

#include <utility>

#include "engine/app/application.h"
#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/scene/clone_map.h"
#include "framework/app/app_entry.h"
#include "framework/app/detail/alert_button.h"

// No static instance is registered, unlike CommonAlert, so a script has to be handed the dialog
// before it can show it.
ENGINE_REGISTER(Framework::PolicyAlert, "Framework.PolicyAlert", Framework,
                .Base<Engine::Component>())
ENGINE_FIELDS(Framework::PolicyAlert)

namespace Framework {

PolicyAlert::PolicyAlert(const PolicyAlert& other)
    : ComponentOf(other),
      mConfirm(other.mConfirm),
      mCancel(other.mCancel),
      mPolicy(other.mPolicy) {}

void PolicyAlert::Fields(Engine::RecordFields<PolicyAlert>& fields) {
  fields.Field("mConfirm", &PolicyAlert::mConfirm)
      .Field("mCancel", &PolicyAlert::mCancel)
      .Field("mPolicy", &PolicyAlert::mPolicy);
}

void PolicyAlert::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(mConfirm);
  map.Remap(mCancel);
  map.Remap(mPolicy);
}

void PolicyAlert::Awake() {
  GetSceneObject()->SetActive(false);
  AlertButton::Connect(mConfirm, Callback::Bind(this, &PolicyAlert::OnConfirm));
  AlertButton::Connect(mCancel, Callback::Bind(this, &PolicyAlert::OnCancel));
  AlertButton::Connect(mPolicy, Callback::Bind(this, &PolicyAlert::OnPolicy));
}

// Takes off exactly the handlers that Awake added, matched by object and method; a button added
// there needs its line here too.
void PolicyAlert::OnDestroy() {
  AlertButton::Disconnect(mConfirm, Callback::Bind(this, &PolicyAlert::OnConfirm));
  AlertButton::Disconnect(mCancel, Callback::Bind(this, &PolicyAlert::OnCancel));
  AlertButton::Disconnect(mPolicy, Callback::Bind(this, &PolicyAlert::OnPolicy));
}

void PolicyAlert::Show(Callback confirm, Callback cancel) {
  mConfirmCallback = std::move(confirm);
  mCancelCallback = std::move(cancel);
  GetSceneObject()->SetActive(true);
  // Only the two answer buttons follow their callbacks. The policy button has none, so its
  // visibility is left as it is.
  AlertButton::SetVisible(mCancel, static_cast<bool>(mCancelCallback));
  AlertButton::SetVisible(mConfirm, static_cast<bool>(mConfirmCallback));
}

void PolicyAlert::Close() {
  mConfirmCallback = {};
  mCancelCallback = {};
  if (Engine::SceneObject* object = GetSceneObject()) object->SetActive(false);
}

void PolicyAlert::OnConfirm() {
  // A copy, because the callback may close the dialog from inside the call and Close empties
  // mConfirmCallback.
  const Callback confirm = mConfirmCallback;
  if (confirm) confirm();
}

void PolicyAlert::OnCancel() {
  const Callback cancel = mCancelCallback;
  if (cancel) cancel();
  Close();
}

void PolicyAlert::OnPolicy() {
  const auto& config = AppEntry::AppConfig();
  // Covers both a configuration that is not set and one whose address is empty; the dialog stays
  // open and can still be answered.
  if (!config || config->PolicyUrl.empty()) {
    Engine::Console::LogWarning("PolicyAlert: no PolicyUrl in the app configuration");
    return;
  }
  Engine::Application* app = Engine::Application::Current();
  // Without a running application nothing can open the page, so the address goes to the log
  // instead.
  if (!app) {
    Engine::Console::LogError("PolicyAlert: no application to open " + config->PolicyUrl);
    return;
  }
  app->OpenURL(config->PolicyUrl);
}

}  // namespace Framework
