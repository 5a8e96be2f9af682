/*
 * Fills in the labels of one reusable dialog, keeps the callbacks of the current question and runs
 * them when a button or the back key answers it. The setters write straight into the labels and
 * return the alert for chaining; Show then replaces the three callbacks, activates the object and
 * registers a back-key action. Clicks arrive through handlers added in Awake, which look up the
 * callbacks at click time, so Show does not rewire the buttons. Close undoes Show and OnDestroy
 * undoes Awake.
 */
#include "framework/app/common_alert.h"

#include <utility>

#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/scene/clone_map.h"
#include "framework/app/detail/alert_button.h"
#include "framework/core/framework_exception.h"
#include "framework/input/android_back_manager.h"
#include "framework/services/utility_text.h"

// Instance is registered as a static variable, which lets a script reach the alert as
// Framework.CommonAlert.Instance.
ENGINE_REGISTER(Framework::CommonAlert, "Framework.CommonAlert", Framework,
                .Base<Engine::Component>().StaticVar("Instance", &Framework::CommonAlert::Instance))
ENGINE_FIELDS(Framework::CommonAlert)

namespace Framework {

namespace {

// Writes a fixed text: the label forgets its string id so a language change leaves it alone.
void ShowLiteral(I18nText& label, std::string text) {
  label.StringId.clear();
  // The qualified call picks the base class's SetText, which takes the text itself; I18nText's own
  // SetText is the one that the other setters hand a string id.
  label.Engine::Text::SetText(std::move(text));
}

// Lets a template leave out a label: the setter logs a warning with the field's name, skips the
// write and the chain goes on.
bool Present(const std::shared_ptr<I18nText>& label, const char* field) {
  if (!label) Engine::Console::LogWarning(std::string("CommonAlert: ") + field + " is not set");
  return label != nullptr;
}

}  // namespace

// The back-key handle is left out and starts at 0. If it were copied, destroying the copy would
// unregister the original's action.
CommonAlert::CommonAlert(const CommonAlert& other)
    : ComponentOf(other),
      mBgCommon(other.mBgCommon),
      mTitle(other.mTitle),
      mDesc(other.mDesc),
      mConfirmText(other.mConfirmText),
      mCancelText(other.mCancelText),
      mConfirm(other.mConfirm),
      mCancel(other.mCancel),
      mClose(other.mClose) {}

// The same eight references appear here, in RemapReferences and in the copy constructor; a new one
// has to be added to all three.
void CommonAlert::Fields(Engine::RecordFields<CommonAlert>& fields) {
  fields.Field("mBgCommon", &CommonAlert::mBgCommon)
      .Field("mTitle", &CommonAlert::mTitle)
      .Field("mDesc", &CommonAlert::mDesc)
      .Field("mConfirmText", &CommonAlert::mConfirmText)
      .Field("mCancelText", &CommonAlert::mCancelText)
      .Field("mConfirm", &CommonAlert::mConfirm)
      .Field("mCancel", &CommonAlert::mCancel)
      .Field("mClose", &CommonAlert::mClose);
}

// The copy constructor leaves the references on the original's labels and buttons, so each one
// goes through the map to let a clone point at its own.
void CommonAlert::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(mBgCommon);
  map.Remap(mTitle);
  map.Remap(mDesc);
  map.Remap(mConfirmText);
  map.Remap(mCancelText);
  map.Remap(mConfirm);
  map.Remap(mCancel);
  map.Remap(mClose);
}

void CommonAlert::Awake() {
  Instance = std::static_pointer_cast<CommonAlert>(shared_from_this());
  GetSceneObject()->SetActive(false);
  // Connected once here and not in Show: the alert is reused, so adding handlers at each Show
  // would make a click after the third one run OnConfirm three times.
  AlertButton::Connect(mConfirm, Callback::Bind(this, &CommonAlert::OnConfirm));
  AlertButton::Connect(mCancel, Callback::Bind(this, &CommonAlert::OnCancel));
  AlertButton::Connect(mClose, Callback::Bind(this, &CommonAlert::OnClose));
}

void CommonAlert::OnDestroy() {
  // The delegates are built again from the same object and method as in Awake, and RemoveAll finds
  // the handlers by that equality. A button that is still held elsewhere would otherwise keep a
  // handler bound to a destroyed alert.
  AlertButton::Disconnect(mConfirm, Callback::Bind(this, &CommonAlert::OnConfirm));
  AlertButton::Disconnect(mCancel, Callback::Bind(this, &CommonAlert::OnCancel));
  AlertButton::Disconnect(mClose, Callback::Bind(this, &CommonAlert::OnClose));
  ReleaseBackAction();
  // If another alert woke after this one, Instance already holds that one and must keep it.
  if (Instance.get() == this) Instance.reset();
}

CommonAlert& CommonAlert::SetTitle(std::string stringId) {
  if (Present(mTitle, "mTitle")) mTitle->SetText(std::move(stringId));
  return *this;
}

CommonAlert& CommonAlert::SetContent(std::string stringId, std::vector<Engine::Value> args) {
  if (Present(mDesc, "mDesc")) mDesc->SetTextWithFormat(std::move(stringId), std::move(args));
  return *this;
}

CommonAlert& CommonAlert::SetConfirmText(std::string stringId) {
  if (Present(mConfirmText, "mConfirmText")) mConfirmText->SetText(std::move(stringId));
  return *this;
}

CommonAlert& CommonAlert::SetCancelText(std::string stringId) {
  if (Present(mCancelText, "mCancelText")) mCancelText->SetText(std::move(stringId));
  return *this;
}

CommonAlert& CommonAlert::SetTitleLabel(std::string text) {
  if (Present(mTitle, "mTitle")) ShowLiteral(*mTitle, std::move(text));
  return *this;
}

CommonAlert& CommonAlert::SetContentLabel(std::string text, std::span<const Engine::Value> args) {
  if (!Present(mDesc, "mDesc")) return *this;
  // Without arguments the text bypasses the formatter, so braces in it appear as written.
  if (args.empty()) {
    ShowLiteral(*mDesc, std::move(text));
    return *this;
  }
  try {
    // "Sure {0}?" with the argument 1 becomes "Sure 1?". The text is passed without a move because
    // the handler below still needs it, for the log line and as the fallback that is shown
    // unformatted.
    ShowLiteral(*mDesc, Utility::Text::Format(text, args));
  } catch (const FrameworkException& error) {
    Engine::Console::LogError("CommonAlert: the content \"" + text +
                              "\" does not format with its arguments: " + error.what());
    ShowLiteral(*mDesc, std::move(text));
  }
  return *this;
}

CommonAlert& CommonAlert::SetConfirmTextLabel(std::string text) {
  if (Present(mConfirmText, "mConfirmText")) ShowLiteral(*mConfirmText, std::move(text));
  return *this;
}

CommonAlert& CommonAlert::SetCancelTextLabel(std::string text) {
  if (Present(mCancelText, "mCancelText")) ShowLiteral(*mCancelText, std::move(text));
  return *this;
}

void CommonAlert::Show(Callback confirm, Callback cancel, Callback close, bool showBg) {
  if (mBgCommon) mBgCommon->SetActive(showBg);
  mConfirmCallback = std::move(confirm);
  mCancelCallback = std::move(cancel);
  mCloseCallback = std::move(close);
  GetSceneObject()->SetActive(true);
  // A delegate tests true when it is bound, so each button follows its callback: with only a close
  // callback given, just the close button remains.
  AlertButton::SetVisible(mClose, static_cast<bool>(mCloseCallback));
  AlertButton::SetVisible(mCancel, static_cast<bool>(mCancelCallback));
  AlertButton::SetVisible(mConfirm, static_cast<bool>(mConfirmCallback));
  // One action per alert: an earlier one left on the stack would swallow the back key for the
  // screens below once the alert is closed.
  ReleaseBackAction();
  AndroidBackHandle = AndroidBackManager::RegisterAction(std::make_shared<AndroidBackAction>(
      AndroidBackAction::Callback::Bind(this, &CommonAlert::OnAndroidBack)));
}

// Can run twice for one answer, when a callback closes the alert and OnCancel or OnClose then does
// so again; the second pass finds empty callbacks and no handle and changes nothing.
void CommonAlert::Close() {
  mConfirmCallback = {};
  mCancelCallback = {};
  mCloseCallback = {};
  if (Engine::SceneObject* object = GetSceneObject()) object->SetActive(false);
  ReleaseBackAction();
}

// Leaves the alert open, unlike OnCancel and OnClose, so the callback has to call Close itself
// when the question is settled.
void CommonAlert::OnConfirm() {
  // A copy: the callback may show the alert again with other callbacks.
  const Callback confirm = mConfirmCallback;
  if (confirm) confirm();
}

void CommonAlert::OnCancel() {
  // The copy keeps the delegate alive during the call, since the callback may call Close, which
  // empties the member.
  const Callback cancel = mCancelCallback;
  if (cancel) cancel();
  Close();
}

void CommonAlert::OnClose() {
  const Callback close = mCloseCallback;
  if (close) close();
  Close();
}

// Back counts as close and not as cancel: an alert shown with just confirm and cancel stays up
// until a button answers it.
void CommonAlert::OnAndroidBack() {
  if (mCloseCallback) OnClose();
}

// A handle of 0 means that no action is held, so callers need not check first, and resetting it
// keeps the same handle from being unregistered twice.
void CommonAlert::ReleaseBackAction() {
  if (AndroidBackHandle == 0) return;
  AndroidBackManager::UnRegisterActionForHandle(AndroidBackHandle);
  AndroidBackHandle = 0;
}

}  // namespace Framework
