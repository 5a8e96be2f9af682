#pragma once
// Starts the crash-report agents that the settings list, all of them, in order.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/sdk/crash_report_agent.h"
#include "framework/sdk/sdk_settings.h"

namespace Framework::Sdk {

class CrashReportManager final : public Engine::Object {
  ENGINE_OBJECT(CrashReportManager)

 public:
  static const std::shared_ptr<CrashReportManager>& Inst();

  // True with no settings; false at the first agent that cannot be created, the agents created
  // before it staying in use. `version` is the version file's full version text.
  bool Init(const std::vector<SdkSettings::CrashReport>* settings, const std::string& version);
  std::shared_ptr<CrashReportAgent> CreateAgent(const SdkSettings::CrashReport* s,
                                                const std::string& version);
  // Stops the agents and drops them.
  void Destroy();

  const std::vector<std::shared_ptr<CrashReportAgent>>& Agents() const { return _mAgents; }

 private:
  std::vector<std::shared_ptr<CrashReportAgent>> _mAgents;
};

}  // namespace Framework::Sdk
