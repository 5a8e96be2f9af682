#pragma once
// Facebook app events as the client library offers them.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Framework::Sdk {

class IFacebookClient {
 public:
  virtual ~IFacebookClient() = default;

  virtual bool IsInitialized() = 0;
  // `done` runs on the main thread once the service is ready.
  virtual void Init(std::function<void()> done) = 0;
  virtual void ActivateApp() = 0;
  // `parameters` is a JSON object of texts.
  virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                           const nlohmann::json& parameters) = 0;
};

}  // namespace Framework::Sdk
