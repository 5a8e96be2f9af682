/*
 * Binds LanguageHelper for the script as two static calls; only GetLanguageCode takes an argument,
 * the language.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/i18n/language_helper.h"

namespace Framework::HostBindings {

void BindLanguageHelper(Bindings& bindings) {
  bindings.Class<LanguageHelper>()
      .StaticMethod("GetLanguageCode", &LanguageHelper::GetLanguageCode, {"lan"})
      .StaticMethod("GetSystemLanguage", &LanguageHelper::GetSystemLanguage);
}

}  // namespace Framework::HostBindings
