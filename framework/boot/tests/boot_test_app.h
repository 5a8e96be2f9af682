#pragma once
// A test's boot: the standard test package (see Framework::Testing::TestApp), the application
// running on a simulated device given as a JSON profile, and the boot object built from a template
// as the boot scene holds it: EntryStagehand and UpdateChecker on the root, and below it the shared
// alert ("Alert"), the policy dialog ("PolicyAlert") and the loading screen ("Loading").
//
//   BootTest::BootTestApp boot;
//   boot.Launch(BootTest::BootTestApp::Phone());
//   boot.Frame();                        // the stagehand starts: expansion file, root, ...
//   EXPECT_TRUE(boot.UpdateStarted());
//
// Stored settings may be seeded between Launch and the first frame.

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/application.h"
#include "engine/platform/device_simulator.h"
#include "engine/storage/stored_settings.h"
#include "framework/app/common_alert.h"
#include "framework/app/policy_alert.h"
#include "framework/boot/entry_stagehand.h"
#include "framework/testing/root_test_app.h"

namespace BootTest {

class BootTestApp {
 public:
  static constexpr const char* kPublicKey = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA";
  static constexpr const char* kExpansionFolder =
      "/storage/emulated/0/Android/obb/com.tessarine.idle";
  static constexpr const char* kMainFile =
      "/storage/emulated/0/Android/obb/com.tessarine.idle/main.12.com.tessarine.idle.obb";

  BootTestApp();
  ~BootTestApp();
  BootTestApp(const BootTestApp&) = delete;
  BootTestApp& operator=(const BootTestApp&) = delete;

  // An Android phone with the expansion file present, the storage permission held and Wi-Fi;
  // tests change what they are about.
  static nlohmann::json Phone();
  // Adds a scripted method of the activity to `profile`.
  static void Script(nlohmann::json& profile, const nlohmann::json& method);

  Framework::Testing::RootTestApp& Files() { return mFiles; }
  void Launch(const nlohmann::json& profile);
  void Frame(int count = 1);
  // The back key goes down in one frame and up in the next.
  void PressBack();

  Engine::DeviceSimulator& Device();
  Engine::StoredSettings& Settings() { return *mFiles.App().GetSettings(); }
  bool QuitRequested() { return mFiles.App().GetRuntime().IsQuitRequested(); }
  Engine::SceneObject& Boot() { return *mBoot; }
  Framework::EntryStagehand& Stagehand();
  Framework::CommonAlert& Alert() { return *Stagehand().mAlert; }
  Framework::PolicyAlert& Policy() { return *Stagehand().mPolicyAlert; }
  bool AlertShown() { return Alert().GetSceneObject()->IsActiveInHierarchy(); }
  bool PolicyShown() { return Policy().GetSceneObject()->IsActiveInHierarchy(); }
  // The alert's content and button captions as shown: the string id for string-table texts,
  // otherwise the label's text.
  std::string AlertContent() { return Shown(*Alert().mDesc); }
  std::string AlertConfirm() { return Shown(*Alert().mConfirmText); }
  std::string AlertCancel() { return Shown(*Alert().mCancelText); }
  bool CancelShown() { return Alert().mCancel->GetSceneObject()->IsActiveSelf(); }
  static void Click(Engine::Button& button) { button.OnPointerClick({}); }

  // Whether the update driver took over; with the hot update switched off it completes at once.
  bool UpdateStarted();
  // A console line exactly as written, of any severity.
  bool Traced(const std::string& line) const;
  std::size_t TraceCount(const std::string& line) const;
  std::size_t CallCount(const std::string& member);

 private:
  static std::string Shown(const Framework::I18nText& label);

  Framework::Testing::RootTestApp mFiles;
  std::shared_ptr<Engine::SceneObject> mBoot;
};

}  // namespace BootTest
