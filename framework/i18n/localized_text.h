#pragma once
// What the three localised text displays share: the string-table id they show (`StringId`,
// set in templates or by SetText), optional format arguments, and when they redraw. A display
// redraws at once while it is enabled and active; otherwise it is marked dirty and redraws
// when next enabled. It registers with the localisation manager when it wakes and unregisters
// when destroyed, so a language change redraws every live one.
//
// `Display` is the host text display the component extends; `kClearWithoutId` says whether an
// empty id empties the display (text meshes) or leaves its text alone (UI text).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/record_fields.h"
#include "engine/core/value.h"
#include "engine/scene/component_of.h"
#include "framework/i18n/i18n_manager.h"
#include "framework/i18n/i_i18n_component.h"
#include "framework/i18n/string_table.h"

namespace Framework {

template <class Derived, class Display, bool kClearWithoutId>
class LocalizedText : public Engine::ComponentOf<Derived, Display>, public II18nComponent {
  using Base = Engine::ComponentOf<Derived, Display>;

 public:
  using FormatArgs = std::vector<Engine::Value>;

  std::string StringId;

  // Shows the entry `stringId` without arguments.
  void SetText(std::string stringId) {
    StringId = std::move(stringId);
    mFormatArgs.clear();
    Refresh();
  }
  // Shows the entry `stringId` formatted with `args`; no arguments show the plain entry.
  void SetTextWithFormat(std::string stringId, FormatArgs args) {
    StringId = std::move(stringId);
    mFormatArgs = std::move(args);
    Refresh();
  }
  // Keeps the entry and formats it with new arguments.
  void SetTextFormatArgs(FormatArgs args) {
    mFormatArgs = std::move(args);
    Refresh();
  }
  const FormatArgs& GetFormatArgs() const { return mFormatArgs; }
  bool IsDirty() const { return mDirty; }

  void Refresh() override {
    mDirty = true;
    if (!this->IsActiveAndEnabled()) return;
    RefreshTextImmediate();
    mDirty = false;
  }

  void RefreshTextImmediate() {
    if (StringId.empty()) {
      if constexpr (kClearWithoutId) Display::SetText(std::string());
      return;
    }
    Display::SetText(mFormatArgs.empty() ? StringTable::Get(StringId)
                                         : StringTable::GetWithFormat(StringId, mFormatArgs));
  }

  static void Fields(Engine::RecordFields<Derived>& fields) {
    // The display's own fields (size, alignment, colour) come first, as for any subclass.
    fields.template Base<Display>().Field(
        "StringId", static_cast<std::string Derived::*>(&LocalizedText::StringId));
  }

 protected:
  LocalizedText() = default;
  // A copy starts dirty, as any new display does.
  LocalizedText(const LocalizedText& other)
      : Base(other),
        II18nComponent(other),
        StringId(other.StringId),
        mFormatArgs(other.mFormatArgs) {}

  void Awake() override {
    Base::Awake();
    I18nManager::RegisterComponent(std::shared_ptr<II18nComponent>(
        this->shared_from_this(), static_cast<II18nComponent*>(this)));
  }
  void OnEnable() override {
    Base::OnEnable();
    if (!mDirty) return;
    RefreshTextImmediate();
    mDirty = false;
  }
  void OnDestroy() override {
    I18nManager::UnregisterComponent(*this);
    Base::OnDestroy();
  }

 private:
  bool mDirty = true;
  FormatArgs mFormatArgs;
};

}  // namespace Framework
