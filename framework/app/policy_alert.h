#pragma once
// The privacy-policy consent dialog of the boot scene: confirm, cancel and a button that opens
// the policy page (AppConfig.PolicyUrl) in the device's handler for addresses. Hidden until
// Show; confirm leaves it open for its callback to decide, cancel closes it. It does not take
// the back key.

#include <memory>

#include "engine/assets/record_fields.h"
#include "engine/core/delegate.h"
#include "engine/scene/component_of.h"
#include "engine/ui/button.h"

namespace Framework {

class PolicyAlert : public Engine::ComponentOf<PolicyAlert> {
  ENGINE_OBJECT(PolicyAlert)

 public:
  using Callback = Engine::Delegate<void()>;

  std::shared_ptr<Engine::Button> mConfirm;
  std::shared_ptr<Engine::Button> mCancel;
  std::shared_ptr<Engine::Button> mPolicy;

  PolicyAlert() = default;
  // A copy takes the buttons only; the callbacks belong to the shown original.
  PolicyAlert(const PolicyAlert& other);

  void Show(Callback confirm, Callback cancel);
  void Close();

  void OnConfirm();
  void OnCancel();
  void OnPolicy();

  void RemapReferences(const Engine::CloneMap& map) override;
  static void Fields(Engine::RecordFields<PolicyAlert>& fields);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Callback mConfirmCallback;
  Callback mCancelCallback;
};

}  // namespace Framework
