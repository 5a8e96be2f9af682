/*
 * Owns at most one ad agent and stands between it and the game. Init picks a settings entry,
 * creates the agent by the name in it and keeps it only if it starts; the other calls are
 * forwarded to that agent. Without one, frame, pause and focus calls do nothing, and a show
 * request is answered on the spot. OnUpdate has to be called each frame, since the agent handles
 * its queued events there.
 */
#include "framework/sdk/ad_manager_base.h"

#include <utility>

#include "engine/platform/platform.h"
#include "framework/core/framework_exception.h"
#include "framework/core/log.h"
#include "framework/sdk/reflect_utility.h"

ENGINE_REGISTER(Framework::Sdk::AdManagerBase, "Framework.Sdk.AdManagerBase", Sdk,
                .Base<Engine::Object>())

namespace Framework::Sdk {

bool AdManagerBase::Init(const std::vector<SdkSettings::Ad>* settings, std::int32_t useIndex) {
  if (!settings || settings->empty()) {
    Log::Info("Empty AdSettings");
    return true;
  }
  // Must come before CreateAgent, which copies the EType set here into the agent.
  OnInit();
  // An index outside the array is a missing entry, not a fault of the program.
  const bool inside = useIndex >= 0 && static_cast<std::size_t>(useIndex) < settings->size();
  if (!inside) {
    Log::Error("AdManager.Init: Null Settings");
  } else {
    _mAgent = CreateAgent((*settings)[static_cast<std::size_t>(useIndex)]);
  }
  return _mAgent != nullptr;
}

std::shared_ptr<AdAgent> AdManagerBase::CreateAgent(const SdkSettings::Ad& settings) const {
  if (settings.AgentName.empty()) {
    Log::Error("AdManager.Init: Empty AgentName");
    return nullptr;
  }
  auto agent = ReflectUtility::CreateDerivedInstance<AdAgent>(settings.AgentName);
  if (!agent) return nullptr;
  // Set before Init because an agent may choose its listener by the type while starting.
  agent->EType = EType;
  return agent->Init(&settings) ? agent : nullptr;
}

bool AdManagerBase::ShowRewardAd(AdAgent::CloseCallback onAdClose, std::string adPointName,
                                 const std::string& adPlacementName,
                                 AdAgent::StateCallback stateAction) {
  // Checked before the editor and missing agent cases, so a caller without the callback fails
  // there too.
  if (!stateAction) throw FrameworkException("Value cannot be null. (Parameter 'stateAction')");
  if (Engine::Platform::Current().Facts().app.isEditor) {
    // In the editor no ad is shown and the reward is granted at once; stateAction is not called.
    if (onAdClose) onAdClose(true);
    return true;
  }
  if (!_mAgent) {
    Log::Warn("AdManager.ShowRewardAd: Null AdAgent");
    if (onAdClose) onAdClose(false);
    // True although nothing is shown: the request has been answered, with no reward.
    return true;
  }
  // Replaces the previous caller's callback before the request starts, so states reported during
  // it reach the new caller.
  _mAgent->StateAction = std::move(stateAction);
  return _mAgent->ShowRewardAd(std::move(onAdClose), std::move(adPointName), adPlacementName);
}

void AdManagerBase::CloseRewardAd() {
  if (!_mAgent) {
    Log::Warn("AdManager.CloseRewardAd: Null AdAgent");
    return;
  }
  _mAgent->CloseRewardAd();
}

void AdManagerBase::OnUpdate() {
  if (_mAgent) _mAgent->OnUpdate();
}

void AdManagerBase::OnApplicationPause(bool pause) {
  if (_mAgent) _mAgent->OnApplicationPause(pause);
}

void AdManagerBase::OnApplicationFocus(bool focus) {
  if (_mAgent) _mAgent->OnApplicationFocus(focus);
}

void AdManagerBase::Destroy() {
  if (_mAgent) _mAgent->Destroy();
  _mAgent.reset();
}

}  // namespace Framework::Sdk
