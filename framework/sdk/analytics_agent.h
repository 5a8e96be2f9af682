#pragma once
// The base of the analytics agents. An agent builds one event at a time: LogEvent, any number of
// AddParam, then Flush sends it to the service.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "framework/sdk/sdk_agent.h"
#include "framework/sdk/sdk_settings.h"

namespace Framework::Sdk {

class AnalyticsAgent : public SdkAgent {
  ENGINE_OBJECT(AnalyticsAgent)

 public:
  const std::optional<SdkSettings::Analytics>& MSettings() const { return mSettings; }

  // True at once when initialised; false without settings, without an AppKey or when the
  // service cannot start.
  bool Init(const SdkSettings::Analytics* settings);
  // An event still unflushed is dropped, with an error.
  AnalyticsAgent& LogEvent(const std::string& eventId);
  // A name given twice for one event raises FrameworkException.
  AnalyticsAgent& AddParam(const std::string& paramName, nlohmann::json paramValue);
  void Flush();

  virtual void LogTimeEvent(const std::string& eventId);
  // The service type bit (AnalyticsManager::A_TYPE_...); 0 in the base.
  virtual std::uint32_t Type() const;
  // `properties` is a JSON object.
  virtual void UserSet(const nlohmann::json& properties);
  virtual void UserAdd(const nlohmann::json& properties);
  virtual void UserSetOnce(const nlohmann::json& properties);

 protected:
  virtual void LogEventImpl(const std::string& eventId) = 0;
  // `parameters` is a JSON object; agents may add their own keys to it.
  virtual void LogEventImpl(const std::string& eventId, nlohmann::json& parameters) = 0;

 private:
  std::optional<SdkSettings::Analytics> mSettings;
  std::string _mEventId;
  nlohmann::json _mParameters = nlohmann::json::object();
};

}  // namespace Framework::Sdk
