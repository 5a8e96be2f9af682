/*
 * Starts Bugly through the installed client and supplies the device facts that go with its
 * reports. The facts are collected once into a shared, constant map, which both the agent and the
 * registered callback hold. Start passes the base class's Version and settings on, so both must be
 * set before InitImpl runs.
 */
#include "framework/sdk/crash_report_agent_bugly.h"

#include <string>

#include "engine/platform/platform.h"
#include "framework/sdk/sdk_app_info.h"
#include "framework/sdk/sdk_services.h"

ENGINE_REGISTER(Framework::Sdk::CrashReportAgentBugly, "Framework.Sdk.CrashReportAgentBugly", Sdk,
                .Base<Framework::Sdk::CrashReportAgent>())

namespace Framework::Sdk {

namespace {

// The engine as the reports name it: its name, and its version under "<name>Version".
constexpr const char* kEngineName = "Shell";

// Numbers are turned into text because the extras map holds only strings; a screen of 1080 by 2400
// gives "1080x2400". The map orders the entries by key, not as written here.
IBuglyClient::Extras BuildExtras() {
  const Engine::DeviceFacts& facts = Engine::Platform::Current().Facts();
  return {
      {"ScreenSolution",
       std::to_string(facts.screen.width) + "x" + std::to_string(facts.screen.height)},
      {"DeviceModel", facts.deviceModel},
      {"DeviceName", facts.deviceName},
      {"DeviceType", std::string(Engine::DeviceTypeName(facts.deviceType))},
      {"DeviceUId", facts.deviceUniqueIdentifier},
      {"GraphicsDeviceID", std::to_string(facts.graphics.deviceId)},
      {"GraphicsDeviceName", facts.graphics.deviceName},
      {"GraphicsDeviceVendor", facts.graphics.deviceVendor},
      {"GraphicsDeviceVersion", facts.graphics.deviceVersion},
      {"GraphicsDeviceVendorID", std::to_string(facts.graphics.vendorId)},
      {"GraphicsMemorySize", std::to_string(facts.graphics.memorySize)},
      {"SystemMemorySize", std::to_string(facts.systemMemorySize)},
      {std::string(kEngineName) + "Version", SHELL_ENGINE_VERSION},
  };
}

}  // namespace

const IBuglyClient::Extras& CrashReportAgentBugly::Extras() {
  if (!mExtras) mExtras = std::make_shared<const IBuglyClient::Extras>(BuildExtras());
  return *mExtras;
}

// The extras are built here, on the main thread, since the service may ask for them on another.
bool CrashReportAgentBugly::InitImpl() {
  mClient = SdkServices::Bugly();
  mClient->EnableDebugMode(SdkAppInfo::Current().IsDevelopmentBuild);
  // "Unknown" stands in as the user until SetUserId supplies an id, which CrashReportManager does
  // right after Init.
  mClient->ConfigDefault(MSettings()->ChannelId, Version, "Unknown", 0);
  mClient->InitWithAppId(MSettings()->AppId);
  mClient->EnableExceptionHandler();
  // Called for its effect of filling mExtras, which the next line shares.
  Extras();
  std::shared_ptr<const IBuglyClient::Extras> extras = mExtras;
  // The callback captures the shared map and not the agent, so it stays valid after the agent is
  // gone and reads only constant data.
  mClient->RegisterLogCallback([extras] { return *extras; });
  mClient->PrintInfo("Init the bugly sdk");
  return true;
}

void CrashReportAgentBugly::DestroyImpl() {}

// Needs the client that InitImpl fetches, so it must not run before a successful Init.
void CrashReportAgentBugly::SetUserIdImpl(const std::string& uid) {
  mClient->SetUserId(uid);
}

}  // namespace Framework::Sdk
