/*
 * Gives scripts the ad type and agent state enums under their nested names, such as
 * "Framework.Sdk.AdAgent.AdType".
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/sdk/ad_agent.h"

namespace Framework::HostBindings {

void BindAdAgent(Bindings& bindings) {
  using Sdk::AdAgent;
  // The names are listed by hand, so an enumerator added to the native enum stays unknown to
  // scripts by name until it gets a Value entry here.
  bindings.Enum<AdAgent::AdType>("Framework.Sdk.AdAgent.AdType")
      .Value("None", AdAgent::AdType::None)
      .Value("RewardVideo", AdAgent::AdType::RewardVideo)
      .Value("Interstitial", AdAgent::AdType::Interstitial)
      .Value("Splash", AdAgent::AdType::Splash);
  using State = AdAgent::EAgentState;
  bindings.Enum<State>("Framework.Sdk.AdAgent.EAgentState")
      .Value("None", State::None)
      .Value("Initing", State::Initing)
      .Value("Inited", State::Inited)
      .Value("Loading", State::Loading)
      .Value("Loaded", State::Loaded)
      .Value("Showing", State::Showing)
      .Value("CloseNoReward", State::CloseNoReward)
      .Value("CloseGetReward", State::CloseGetReward)
      .Value("AdClick", State::AdClick)
      .Value("PlayFail", State::PlayFail);
}

}  // namespace Framework::HostBindings
