/*
 * Registers the resource manager's ProgressChanged event class for scripts, with Progress as its
 * one property.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/res/res_manager.h"

namespace Framework::HostBindings {

using ProgressChanged = ResManager::Event::ProgressChanged;

void BindProgressChanged(Bindings& bindings) {
  bindings.Class<ProgressChanged>().Property("Progress", &ProgressChanged::Progress);
}

}  // namespace Framework::HostBindings
