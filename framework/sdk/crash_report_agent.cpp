/*
 * Checks the settings, then starts the derived agent through InitImpl. Inited is set only after
 * success, so a failed start can be tried again, while a repeated call after success ignores its
 * settings.
 */
#include "framework/sdk/crash_report_agent.h"

#include "framework/core/log.h"

ENGINE_REGISTER(Framework::Sdk::CrashReportAgent, "Framework.Sdk.CrashReportAgent", Sdk,
                .Base<Framework::Sdk::SdkAgent>())

namespace Framework::Sdk {

bool CrashReportAgent::Init(const SdkSettings::CrashReport* settings) {
  if (Inited) return true;
  if (!settings) {
    Log::Error("CrashReportAgent.Init: Null Settings");
    return false;
  }
  if (settings->AppId.empty()) {
    Log::Error("CrashReportAgent.Init: AppId is Empty, AgentName: " + settings->AgentName);
    return false;
  }
  // Copied before InitImpl, which reads them through MSettings().
  mSettings = *settings;
  if (!InitImpl()) return false;
  Inited = true;
  Log::Info("CrashReportAgent(" + GetType().FullName() + ") Inited: " + settings->FormatToString());
  return true;
}

}  // namespace Framework::Sdk
