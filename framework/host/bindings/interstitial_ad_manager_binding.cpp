#include "framework/host/bindings/binding_list.h"
#include "framework/sdk/interstitial_ad_manager.h"

namespace Framework::HostBindings {

void BindInterstitialAdManager(Bindings& bindings) {
  bindings.Class<Sdk::InterstitialAdManager>().StaticProperty("Inst",
                                                              &Sdk::InterstitialAdManager::Inst);
}

}  // namespace Framework::HostBindings
