#pragma once
// The hot update end to end. Two real packages are built once by the pack tool: the installed
// one (1.0.0, code 7) and the next one (1.1.0, code 8), whose host folder holds the changed
// bundles, the new list and its signature: the hero bundle changes and gains an asset, and a
// new bundle joins (which the file-list rules only load once the shipped list names it). A local
// server answers the version query from a JSON text the test sets and serves the host folder under
// /res/, where a test can replace the answer for any one path. The app runs on the installed
// package with a fresh data folder, and a small boot scene holds the shared alert and the update
// driver with its progress bar.
//
//   UpdateFlowTest::UpdateFlow flow;
//   flow.Answer(R"({"update_type": 1})");
//   flow.Start();                 // StartHotUpdate
//   flow.ConfirmDialog();
//   ASSERT_TRUE(flow.RunUntilComplete());

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/app/application.h"
#include "engine/core/console.h"
#include "engine/testing/local_server.h"
#include "engine/testing/temp_folder.h"
#include "framework/app/common_alert.h"
#include "framework/update/ui_progress_position.h"
#include "framework/update/update_checker.h"

namespace UpdateFlowTest {

// Replaces the answer for one path below /res/; `hosted` is the host folder's file, if any.
using Override = std::function<void(const std::string& hosted, httplib::Response& response)>;

class UpdateFlow {
 public:
  static constexpr const char* kOldStory = "the old story";
  static constexpr const char* kNewStory = "the new story";
  static constexpr const char* kEpilogue = "a new asset of the changed bundle";
  static constexpr const char* kNote = "the asset of a new bundle";

  // `enableHotUpdate` is the build switch the driver reads when it wakes.
  explicit UpdateFlow(bool enableHotUpdate = true);
  ~UpdateFlow();
  UpdateFlow(const UpdateFlow&) = delete;
  UpdateFlow& operator=(const UpdateFlow&) = delete;

  // The version server's answer: these keys laid over error_code 200, version 1.1.0 code 8,
  // online, and the host's address as update_url.
  void Answer(const std::string& keys);
  void AnswerStatus(int status) {
    std::lock_guard lock(mMutex);
    mVersionStatus = status;
  }
  void Override(const std::string& path, UpdateFlowTest::Override answer);
  // Serves `listText` signed with the package key as the remote list.
  void ServeSignedList(const std::string& listText);
  // Requests that reached the server for this path ("version", "res_list.txt", "hero.bundle").
  int Requests(const std::string& path);
  // Lets through every handler that waits at the gate.
  void Release() { mGate.OpenForGood(); }
  bool WaitAtGate() { return mGate.Pass(); }

  void Start();
  // A new run on the same data folder. Start-up completes a committed update before it reads
  // the version file; the recovery runs here ahead of AppEntry::Startup to stand for that.
  void Relaunch();
  void Frame(double seconds = 1.0 / 60);
  // Steps frames until `done`, each after the work in flight has landed; false after
  // maxFrames.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
  bool RunUntilComplete() {
    return RunUntil([this] { return Checker().Completed(); });
  }
  bool RunUntilDialog() {
    return RunUntil([this] { return DialogShown() || Checker().Completed(); });
  }
  bool DialogShown() const;
  void ConfirmDialog() { Framework::CommonAlert::Instance->OnConfirm(); }
  void CancelDialog() { Framework::CommonAlert::Instance->OnCancel(); }
  std::string DialogContent() const;

  Framework::UpdateChecker& Checker() { return *mChecker; }
  Framework::UIProgressPosition& Bar() { return *mBar; }
  Engine::SceneObject& BarRoot() { return *mBarRoot; }
  Engine::Application& App() { return *mApp; }
  bool Logged(const std::string& fragment) const { return mLog->Contains(fragment); }
  void ForgetSigningKey();

  // The version folder of the build, and the host folder's res/ files.
  std::filesystem::path VersionFolder() const;
  static std::filesystem::path HostRes();
  static std::string HostFile(const std::string& path);

  // The installed state is in effect: no downloaded list or version, nothing staged, version
  // code 7, and the story loads as it shipped.
  void ExpectInstalledState();
  // The text asset "hero/story" as the resource manager loads it now.
  std::string LoadText(const std::string& asset);

 private:
  static void BuildPackages();
  void Serve(const std::string& path, httplib::Response& response);
  void Launch();
  void BuildScene();
  void TearDownRun();

  Engine::Testing::TempFolder mData{"update_flow"};
  Engine::Testing::LocalServer mServer;
  Engine::Testing::Gate mGate;
  std::mutex mMutex;
  std::string mAnswer;
  int mVersionStatus = 200;
  std::map<std::string, UpdateFlowTest::Override> mOverrides;
  std::map<std::string, int> mRequests;
  std::shared_ptr<Engine::CaptureSink> mLog;
  std::unique_ptr<Engine::Application> mApp;
  std::shared_ptr<Engine::SceneObject> mBoot;
  std::shared_ptr<Framework::UpdateChecker> mChecker;
  std::shared_ptr<Framework::UIProgressPosition> mBar;
  std::shared_ptr<Engine::SceneObject> mBarRoot;
  bool mEnableHotUpdate;
};

}  // namespace UpdateFlowTest
