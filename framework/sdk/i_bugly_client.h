#pragma once
// The Bugly crash-report service as its client library offers it.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Framework::Sdk {

class IBuglyClient {
 public:
  using Extras = std::map<std::string, std::string>;
  // Called by the service when it writes a report; the pairs go with it.
  using ExtrasHandler = std::function<Extras()>;

  virtual ~IBuglyClient() = default;

  virtual void EnableDebugMode(bool enable) = 0;
  virtual void ConfigDefault(const std::string& channel, const std::string& version,
                             const std::string& user, std::int64_t delayMilliseconds) = 0;
  virtual void InitWithAppId(const std::string& appId) = 0;
  // Uncaught failures are reported from then on.
  virtual void EnableExceptionHandler() = 0;
  virtual void RegisterLogCallback(ExtrasHandler handler) = 0;
  virtual void PrintInfo(const std::string& message) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
};

}  // namespace Framework::Sdk
