/*
 * Gives scripts the splash ad manager's Inst and binds no methods on the class here.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/sdk/splash_ad_manager.h"

namespace Framework::HostBindings {

void BindSplashAdManager(Bindings& bindings) {
  bindings.Class<Sdk::SplashAdManager>().StaticProperty("Inst", &Sdk::SplashAdManager::Inst);
}

}  // namespace Framework::HostBindings
