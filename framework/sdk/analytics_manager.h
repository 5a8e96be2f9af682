#pragma once
// Sends usage events and user properties to the analytics agents that the settings list. An
// event is built in a chain; a mask of service types picks the agents that take part:
//
//   AnalyticsManager::Inst()->LogEvent("ad_end_splash", AnalyticsManager::A_TYPE_THINKING)
//       .AddParam("success", true, AnalyticsManager::A_TYPE_ALL)
//       .Flush();
//
// An agent takes part when the mask and its type, combined by bitwise and, give its type.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/sdk/analytics_agent.h"
#include "framework/sdk/sdk_settings.h"

namespace Framework::Sdk {

class AnalyticsManager final : public Engine::Object {
  ENGINE_OBJECT(AnalyticsManager)

 public:
  static inline std::uint32_t A_TYPE_ALL = 0xFFFF;
  static inline std::uint32_t A_TYPE_APPS_FLYER = 1;
  static inline std::uint32_t A_TYPE_THINKING = 2;
  static inline std::uint32_t A_TYPE_GDT = 4;
  static inline std::uint32_t A_TYPE_By = 8;
  static inline std::uint32_t A_TYPE_ADJUST = 16;
  static inline std::uint32_t A_TYPE_FACEBOOK = 32;
  static inline std::uint32_t A_TYPE_FIREBASE = 64;

  static const std::shared_ptr<AnalyticsManager>& Inst();

  // True with no settings (and no agents); false at the first agent that cannot be created, the
  // agents created before it staying in use.
  bool Init(const std::vector<SdkSettings::Analytics>* settings);
  std::shared_ptr<AnalyticsAgent> CreateAgent(const SdkSettings::Analytics* s);

  AnalyticsManager& LogEvent(const std::string& eventId, std::uint32_t types);
  // Goes to the agents of the event being built; `types` takes no part.
  AnalyticsManager& AddParam(const std::string& paramName, nlohmann::json paramValue,
                             std::uint32_t types);
  AnalyticsManager& UserSet(const nlohmann::json& properties, std::uint32_t types);
  AnalyticsManager& UserSetOnce(const nlohmann::json& properties, std::uint32_t types);
  AnalyticsManager& UserAdd(const nlohmann::json& properties, std::uint32_t types);
  void Flush();
  // Stops the agents and drops them.
  void Destroy();

  const std::vector<std::shared_ptr<AnalyticsAgent>>& Agents() const { return _mAgents; }

 private:
  bool Enabled(const char* call) const;
  template <class F>
  void ForSelected(std::uint32_t types, F action);

  std::vector<std::shared_ptr<AnalyticsAgent>> _mAgents;
  std::uint32_t _mCurrentEventTypes = 0;
};

}  // namespace Framework::Sdk
