/*
 * Provides the one shared interstitial manager and gives it its ad type when OnInit runs.
 */
#include "framework/sdk/interstitial_ad_manager.h"

ENGINE_REGISTER(Framework::Sdk::InterstitialAdManager, "Framework.Sdk.InterstitialAdManager", Sdk,
                .Base<Framework::Sdk::AdManagerBase>())

namespace Framework::Sdk {

const std::shared_ptr<InterstitialAdManager>& InterstitialAdManager::Inst() {
  // Built once even if several threads make the first call together.
  static const std::shared_ptr<InterstitialAdManager> sInst =
      std::make_shared<InterstitialAdManager>();
  return sInst;
}

void InterstitialAdManager::OnInit() {
  EType = AdAgent::AdType::Interstitial;
}

}  // namespace Framework::Sdk
