#pragma once
// Firebase Analytics as its client library offers it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Framework::Sdk {

class IFirebaseClient {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  // "Available", or the status that keeps the service from working; called on any thread.
  using DependencyCallback = std::function<void(const std::string& status)>;

  virtual ~IFirebaseClient() = default;

  virtual void CheckAndFixDependencies(DependencyCallback done) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
};

}  // namespace Framework::Sdk
