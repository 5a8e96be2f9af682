#pragma once
// The shared modal message box of the boot scene: a title, a content text, up to three buttons
// (confirm, cancel, close), an optional dimmed background and the back key. Everyone goes
// through the alert that woke last:
//
//   CommonAlert::Instance->SetTitle("update_title").SetContent("update_desc", {size})
//       .Show(onConfirm, {}, onClose, true);
//
// Texts are string-table ids (SetTitle, SetContent, ...) or fixed labels (SetTitleLabel, ...);
// Show keeps whatever was set before. Only the buttons whose callback is given are shown. While
// shown the alert holds one back-key action, which closes it when a close callback is present
// and otherwise swallows the key.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/record_fields.h"
#include "engine/core/delegate.h"
#include "engine/core/value.h"
#include "engine/scene/component_of.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "framework/i18n/i18n_text.h"

namespace Framework {

class CommonAlert : public Engine::ComponentOf<CommonAlert> {
  ENGINE_OBJECT(CommonAlert)

 public:
  using Callback = Engine::Delegate<void()>;

  // The alert that woke last; null once it is destroyed.
  inline static std::shared_ptr<CommonAlert> Instance;

  std::shared_ptr<Engine::SceneObject> mBgCommon;
  std::shared_ptr<I18nText> mTitle;
  std::shared_ptr<I18nText> mDesc;
  std::shared_ptr<I18nText> mConfirmText;
  std::shared_ptr<I18nText> mCancelText;
  std::shared_ptr<Engine::Button> mConfirm;
  std::shared_ptr<Engine::Button> mCancel;
  std::shared_ptr<Engine::Button> mClose;

  // The handle of the back-key action of the current Show; 0 while closed.
  int AndroidBackHandle = 0;

  CommonAlert() = default;
  // A copy takes the scene references only: callbacks and the back-key action belong to the
  // shown original.
  CommonAlert(const CommonAlert& other);

  CommonAlert& SetTitle(std::string stringId);
  CommonAlert& SetContent(std::string stringId, std::vector<Engine::Value> args = {});
  CommonAlert& SetConfirmText(std::string stringId);
  CommonAlert& SetCancelText(std::string stringId);
  CommonAlert& SetTitleLabel(std::string text);
  // `text` is formatted with `args` when there are any, and shown unchanged otherwise.
  CommonAlert& SetContentLabel(std::string text, std::span<const Engine::Value> args = {});
  CommonAlert& SetConfirmTextLabel(std::string text);
  CommonAlert& SetCancelTextLabel(std::string text);

  void Show(Callback confirm, Callback cancel, Callback close, bool showBg);
  // Clears the callbacks, hides the alert and removes its back-key action.
  void Close();

  void OnConfirm();
  void OnCancel();
  void OnClose();
  void OnAndroidBack();

  void RemapReferences(const Engine::CloneMap& map) override;
  static void Fields(Engine::RecordFields<CommonAlert>& fields);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ReleaseBackAction();

  Callback mConfirmCallback;
  Callback mCancelCallback;
  Callback mCloseCallback;
};

}  // namespace Framework
