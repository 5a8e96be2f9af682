#pragma once
// The fixed translations of analytics scenes into the services' own event names. Firebase and
// Facebook name the same events; Facebook puts a group prefix in front ("0_" for the first
// group, "1_" for the rewarded ads, "2_" for milestones) and names its diamond events its own way.

#include <map>
#include <string>
#include <vector>

#include "framework/sdk/analytics_scene.h"

namespace Framework::Sdk {

class AnalyticsEventMaps {
 public:
  using Map = std::map<std::string, std::string, std::less<>>;

  AnalyticsEventMaps() = delete;

  static Map Firebase();
  static Map Facebook();
  // The scenes that have an Adjust event: 1 to 39 and 46 to 136.
  static std::vector<AnalyticsScene> AdjustScenes();
};

}  // namespace Framework::Sdk
