/*
 * Runs a test app through the application root instead of the plain test loop. The root's state is
 * static and would outlive a single test, so it is cleared on construction, on destruction and
 * with each framework reset. Frame steps go to AppEntry when the root loop is chosen, and to the
 * base class otherwise.
 */
#include "framework/testing/root_test_app.h"

#include "framework/app/app_entry.h"
#include "framework/app/common_alert.h"

namespace Framework::Testing {

namespace {

void ResetRoot() {
  AppEntry::Reset();
  CommonAlert::Instance.reset();
}

}  // namespace

TestAppOptions RootTestApp::Defaults() {
  TestAppOptions options;
  // Makes StepLoop drive AppEntry.
  options.loop = FrameLoop::Root;
  options.supportLanguages = {14};
  options.services = true;
  return options;
}

RootTestApp::RootTestApp(TestAppOptions options) : TestApp(std::move(options)) {
  // The base class is already constructed here; in the destructor the same reset runs before the
  // base is torn down.
  ResetRoot();
}

RootTestApp::~RootTestApp() {
  ResetRoot();
}

void RootTestApp::WriteStandardPackage() {
  WriteShippedVersion(R"({"VersionName":"1.0.3","VersionCode":12})");
  // The application id here differs from the one in the settings asset below, which shows which
  // source a value came from.
  WriteAppConfig(
      R"({"AppId":"idle","ChannelId":"google","VersionServerUrl":["http://v1","http://v2"],
                     "DataCenterServerUrl":"http://127.0.0.1:1/game","community":1,
                     "ShowPolicy":true,"PolicyUrl":"http://policy","Unknown":3})");
  AddAsset("settings.bundle", "app_settings.sco", R"({"$type":"Framework.AppSettings",
      "IsDebug":true,"AppId":"settings-app","StoreRateUsURL":"market://idle",
      "Sdk":{"UsedAdSDKIndex":1,"AdSdks":[{"AgentName":"Framework.Sdk.AdAgentA"},
             {"AgentName":"Framework.Sdk.AdAgentIronSource","AppId":"key",
              "TestDeviceIds":["d1","d2"]}],
             "PushNotifications":[{"AgentName":"Framework.Sdk.PushNotificationAgentLocal",
                                   "ChannelName":"n","ChannelDesc":"d"}]}})");
  AddAsset("tables.bundle", "data_table/strings.txt", R"([{"Id":"hello","String":"Hello"}])");
  // Comes last, after the version, configuration and assets have been supplied.
  WritePackage();
}

void RootTestApp::ResetFramework() {
  // The root is cleared first, then the framework beneath it.
  ResetRoot();
  TestApp::ResetFramework();
}

void RootTestApp::StepLoop() {
  if (Loop() != FrameLoop::Root) return TestApp::StepLoop();
  AppEntry::Update();
  AppEntry::LateUpdate();
}

}  // namespace Framework::Testing
