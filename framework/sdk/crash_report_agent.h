#pragma once
// The base of the crash-report agents: crash reporting is active from the agent's start on.

#include <optional>
#include <string>

#include "framework/sdk/sdk_agent.h"
#include "framework/sdk/sdk_settings.h"

namespace Framework::Sdk {

class CrashReportAgent : public SdkAgent {
  ENGINE_OBJECT(CrashReportAgent)

 public:
  std::string Version;  // the application's full version text

  const std::optional<SdkSettings::CrashReport>& MSettings() const { return mSettings; }

  // True at once when initialised; false without settings, without an AppId or when the
  // service cannot start.
  bool Init(const SdkSettings::CrashReport* settings);

 private:
  std::optional<SdkSettings::CrashReport> mSettings;
};

}  // namespace Framework::Sdk
