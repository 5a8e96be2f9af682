#pragma once
// Crash reports through Bugly: uncaught failures are reported with the device's facts as extras.

#include <memory>

#include "framework/sdk/crash_report_agent.h"
#include "framework/sdk/i_bugly_client.h"

namespace Framework::Sdk {

class CrashReportAgentBugly final : public CrashReportAgent {
  ENGINE_OBJECT(CrashReportAgentBugly)

 public:
  // The pairs sent with each report, built once.
  const IBuglyClient::Extras& Extras();

 protected:
  bool InitImpl() override;
  void DestroyImpl() override;
  void SetUserIdImpl(const std::string& uid) override;

 private:
  std::shared_ptr<IBuglyClient> mClient;
  std::shared_ptr<const IBuglyClient::Extras> mExtras;
};

}  // namespace Framework::Sdk
