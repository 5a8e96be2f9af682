/*
 * Exposes AdManager to scripts through its static Inst accessor, with no further members.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/sdk/ad_manager.h"

namespace Framework::HostBindings {

void BindAdManager(Bindings& bindings) {
  bindings.Class<Sdk::AdManager>().StaticProperty("Inst", &Sdk::AdManager::Inst);
}

}  // namespace Framework::HostBindings
