/*
 * Binds I18nText for the script: three methods that set the string id, the format arguments or
 * both, and StringId as a property without a setter.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/i18n/i18n_text.h"

namespace Framework::HostBindings {

void BindI18nText(Bindings& bindings) {
  bindings.Class<I18nText>()
      .Method("SetText", &I18nText::SetText, {"stringId"})
      .Method("SetTextWithFormat", &I18nText::SetTextWithFormat, {"stringId", "args"})
      .Method("SetTextFormatArgs", &I18nText::SetTextFormatArgs, {"args"})
      .Property("StringId", &I18nText::StringId);
}

}  // namespace Framework::HostBindings
