/*
 * Exposes the showing and closing of reward ads on AdManagerBase to scripts, wrapping the
 * callbacks on their way to the native manager.
 */
#include <optional>
#include <string>

#include "framework/host/bindings/binding_list.h"
#include "framework/host/script_callback.h"
#include "framework/sdk/ad_manager_base.h"

namespace Framework::HostBindings {

namespace {

using Sdk::AdAgent;
using Sdk::AdManagerBase;

// The placement name may be left out; script callbacks that fail are logged, the agent goes on.
bool ShowRewardAd(AdManagerBase& manager, AdAgent::CloseCallback onAdClose,
                  const std::string& adPointName, std::optional<std::string> adPlacementName,
                  AdAgent::StateCallback stateAction) {
  // An omitted placement name reaches the manager as an empty string. The two callbacks are
  // guarded separately under the labels "ad closing" and "ad state", and the manager's bool result
  // goes back to the script unchanged.
  return manager.ShowRewardAd(ScriptCallback::Guard(std::move(onAdClose), "ad closing"),
                              adPointName, adPlacementName.value_or(std::string()),
                              ScriptCallback::Guard(std::move(stateAction), "ad state"));
}

}  // namespace

void BindAdManagerBase(Bindings& bindings) {
  bindings.Class<AdManagerBase>()
      .Method("ShowRewardAd", &ShowRewardAd,
              {"onAdClose(rewardEarned)", "adPointName", "adPlacementName",
               "stateAction(state, adPointName)"})
      .Method("CloseRewardAd", &AdManagerBase::CloseRewardAd);
}

}  // namespace Framework::HostBindings
