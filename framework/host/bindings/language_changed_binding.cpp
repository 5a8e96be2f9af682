/*
 * Binds the LanguageChanged event nested in I18nManager, with no members listed.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/i18n/i18n_manager.h"

namespace Framework::HostBindings {

void BindLanguageChanged(Bindings& bindings) {
  bindings.Class<I18nManager::Event::LanguageChanged>();
}

}  // namespace Framework::HostBindings
