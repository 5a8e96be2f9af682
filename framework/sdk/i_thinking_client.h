#pragma once
// ThinkingData as its client library offers it; every call names the project by its key.
// Properties are JSON objects.

#include <nlohmann/json.hpp>
#include <string>

namespace Framework::Sdk {

class IThinkingClient {
 public:
  virtual ~IThinkingClient() = default;

  virtual void SetSuperProperties(const nlohmann::json& properties, const std::string& appId) = 0;
  virtual void EnableAllAutoTrack(const std::string& appId) = 0;
  virtual void Track(const std::string& eventName, const nlohmann::json& properties,
                     const std::string& appId) = 0;
  virtual void TimeEvent(const std::string& eventName, const std::string& appId) = 0;
  virtual void UserSet(const nlohmann::json& properties, const std::string& appId) = 0;
  virtual void UserSetOnce(const nlohmann::json& properties, const std::string& appId) = 0;
  virtual void UserAdd(const nlohmann::json& properties, const std::string& appId) = 0;
};

}  // namespace Framework::Sdk
