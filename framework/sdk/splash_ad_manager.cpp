/*
 * Registers the splash manager with the engine by name, builds its one instance on the first Inst
 * call and marks it as serving splash ads.
 */
#include "framework/sdk/splash_ad_manager.h"

ENGINE_REGISTER(Framework::Sdk::SplashAdManager, "Framework.Sdk.SplashAdManager", Sdk,
                .Base<Framework::Sdk::AdManagerBase>())

namespace Framework::Sdk {

const std::shared_ptr<SplashAdManager>& SplashAdManager::Inst() {
  static const std::shared_ptr<SplashAdManager> sInst = std::make_shared<SplashAdManager>();
  return sInst;
}

void SplashAdManager::OnInit() {
  // The agent created in Init takes over this kind.
  EType = AdAgent::AdType::Splash;
}

}  // namespace Framework::Sdk
