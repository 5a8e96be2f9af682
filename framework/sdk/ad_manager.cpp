/*
 * Supplies the one shared manager for rewarded videos and sets its ad type, which the base hands
 * to the agent it creates.
 */
#include "framework/sdk/ad_manager.h"

ENGINE_REGISTER(Framework::Sdk::AdManager, "Framework.Sdk.AdManager", Sdk,
                .Base<Framework::Sdk::AdManagerBase>())

namespace Framework::Sdk {

const std::shared_ptr<AdManager>& AdManager::Inst() {
  static const std::shared_ptr<AdManager> sInst = std::make_shared<AdManager>();
  return sInst;
}

void AdManager::OnInit() {
  EType = AdAgent::AdType::RewardVideo;
}

}  // namespace Framework::Sdk
