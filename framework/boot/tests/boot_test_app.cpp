#include "boot_test_app.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "engine/assets/object_template.h"
#include "engine/input/key_code.h"
#include "framework/app/build_settings.h"
#include "framework/boot/google_play_obb_download_manager.h"
#include "framework/i18n/i18n_text.h"
#include "framework/update/update_checker.h"

namespace BootTest {

namespace {

using Json = nlohmann::json;

Json Button(const std::string& name, bool withText) {
  // The inner braces make one object of the component and the outermost make an array around it;
  // with one layer fewer, nlohmann would read "components" as an object.
  Json node = {{"name", name}, {"components", {{{"$type", "Engine.Button"}}}}};
  if (withText) {
    node["children"] = {{{"name", "Text"}, {"components", {{{"$type", "Framework.I18nText"}}}}}};
  }
  return node;
}

Json Label(const std::string& name) {
  return {{"name", name}, {"components", {{{"$type", "Framework.I18nText"}}}}};
}

Json BootObject() {
  // The reference fields are paths below the boot object, so they have to match the child names
  // built here: "Alert/Confirm/Text" needs the Confirm button made with its text child.
  Json alert = {{"name", "Alert"},
                {"components",
                 {{{"$type", "Framework.CommonAlert"},
                   {"mBgCommon", "Alert/Bg"},
                   {"mTitle", "Alert/Title"},
                   {"mDesc", "Alert/Desc"},
                   {"mConfirmText", "Alert/Confirm/Text"},
                   {"mCancelText", "Alert/Cancel/Text"},
                   {"mConfirm", "Alert/Confirm"},
                   {"mCancel", "Alert/Cancel"},
                   {"mClose", "Alert/Close"}}}},
                {"children",
                 {{{"name", "Bg"}},
                  Label("Title"),
                  Label("Desc"),
                  Button("Confirm", true),
                  Button("Cancel", true),
                  Button("Close", false)}}};
  Json policy = {
      {"name", "PolicyAlert"},
      {"components",
       {{{"$type", "Framework.PolicyAlert"},
         {"mConfirm", "PolicyAlert/Confirm"},
         {"mCancel", "PolicyAlert/Cancel"},
         {"mPolicy", "PolicyAlert/Policy"}}}},
      {"children", {Button("Confirm", false), Button("Cancel", false), Button("Policy", false)}}};
  return {{"name", "EntryStagehand"},
          {"components",
           {{{"$type", "Framework.EntryStagehand"},
             {"SleepTimeout", -1},
             {"mAlert", "Alert"},
             {"mLoading", "Loading"},
             {"mPolicyAlert", "PolicyAlert"}},
            {{"$type", "Framework.UpdateChecker"}}}},
          {"children", {alert, policy, {{"name", "Loading"}}}}};
}

// The root's package; the boot component drives the frames and makes the outside services.
Framework::Testing::TestAppOptions BootOptions() {
  Framework::Testing::TestAppOptions options = Framework::Testing::RootTestApp::Defaults();
  options.loop = Framework::Testing::FrameLoop::Runtime;
  options.services = false;
  return options;
}

}  // namespace

BootTestApp::BootTestApp() : mFiles(BootOptions()) {
  mFiles.WriteStandardPackage();
  Framework::BuildSettings settings;
  settings.ObbPublicKey = kPublicKey;
  settings.ObbSalt = "000102030405060708090a0b0c0d0e0f10111213";
  Framework::BuildSettings::SetCurrent(settings);
  Framework::GooglePlayObbDownloadManager::Reset();
}

BootTestApp::~BootTestApp() {
  mBoot.reset();
  Framework::GooglePlayObbDownloadManager::Reset();
  Framework::BuildSettings::ResetCurrent();
}

Json BootTestApp::Phone() {
  // Package name, version code and storage directory together have to spell kMainFile; if one
  // changes alone, the boot no longer finds its expansion file.
  return {
      {"platform", "Android"},
      {"app", {{"packageName", "com.tessarine.idle"}, {"version", "1.0.3"}, {"versionCode", 12}}},
      {"device", {{"reachability", "ReachableViaLocalAreaNetwork"}}},
      {"storage", {{"state", "mounted"}, {"directory", "/storage/emulated/0"}}},
      {"classes", {"com.tessarine.framework.obb.ExpansionDownloaderService"}},
      {"files", {kMainFile}},
      {"methods",
       {{{"class", "activity"}, {"method", "CheckStoragePermission"}, {"answer", true}}}}};
}

void BootTestApp::Script(Json& profile, const Json& method) {
  Json& methods = profile["methods"];
  // An entry with the same class and method is replaced in place, so scripting
  // CheckStoragePermission to answer false overrides the true from Phone(). `method` must hold
  // both keys, as operator[] on const JSON cannot add them.
  for (Json& existing : methods) {
    if (existing["method"] == method["method"] && existing["class"] == method["class"]) {
      existing = method;
      return;
    }
  }
  methods.push_back(method);
}

void BootTestApp::Launch(const Json& profile) {
  mFiles.SetDeviceProfile(profile);
  mFiles.Launch();
  ASSERT_TRUE(mFiles.Launched());

  const std::string json = BootObject().dump();
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(json.data()),
                                            json.size());
  const auto decoded = Engine::ObjectTemplate::Decode({"boot.prefab", "boot.bundle", bytes});
  ASSERT_TRUE(decoded.asset);
  mBoot = std::static_pointer_cast<Engine::ObjectTemplate>(decoded.asset)->Instantiate();
  ASSERT_TRUE(mBoot);
}

void BootTestApp::Frame(int count) {
  mFiles.RunFrames(count);
}

void BootTestApp::PressBack() {
  Engine::Input& input = mFiles.App().GetRuntime().GetInput();
  input.QueueKeyDown(Engine::KeyCode::Escape);
  Frame();
  input.QueueKeyUp(Engine::KeyCode::Escape);
  Frame();
}

Engine::DeviceSimulator& BootTestApp::Device() {
  return dynamic_cast<Engine::DeviceSimulator&>(mFiles.App().GetPlatform());
}

Framework::EntryStagehand& BootTestApp::Stagehand() {
  return *mBoot->GetComponent<Framework::EntryStagehand>();
}

bool BootTestApp::UpdateStarted() {
  return mBoot->GetComponent<Framework::UpdateChecker>()->Completed();
}

bool BootTestApp::Traced(const std::string& line) const {
  return TraceCount(line) > 0;
}

std::size_t BootTestApp::TraceCount(const std::string& line) const {
  std::size_t count = 0;
  // Each comparison adds 1 or 0; a line that merely contains the text does not count.
  for (const auto& written : mFiles.Log().Lines()) count += written.text == line;
  return count;
}

std::size_t BootTestApp::CallCount(const std::string& member) {
  return Device().CallsOf(member).size();
}

std::string BootTestApp::Shown(const Framework::I18nText& label) {
  // The id wins even when the label also has text, so expectations on such labels do not depend on
  // the language.
  return label.StringId.empty() ? label.GetText() : label.StringId;
}

}  // namespace BootTest
