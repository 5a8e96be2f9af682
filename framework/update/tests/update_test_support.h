#pragma once
// Test support for the update module: a running application on an empty package and a data
// folder in a temporary folder, on a simulated phone (package "com.example.idle", device id
// "5f2c"), whose frame is the runtime's frame followed by the root's Update and LateUpdate, as
// the boot component forwards them. The root is reset before and after, so tests stay
// independent, and the console is captured.
//
//   UpdateTest::UpdateTestApp app;
//   auto batch = Framework::DownloadManager::DownloadFiles(list);
//   ASSERT_TRUE(app.StepUntil([&] { return batch.Done(); }));

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/app/application.h"
#include "engine/core/console.h"
#include "engine/testing/local_server.h"
#include "engine/testing/step_until.h"
#include "engine/testing/temp_folder.h"
#include "framework/app/app_entry.h"

namespace UpdateTest {

using Engine::Testing::kPatience;

inline constexpr const char* kDeviceProfile =
    R"({"device":{"uniqueIdentifier":"5f2c"},"app":{"packageName":"com.example.idle"}})";

class UpdateTestApp {
 public:
  UpdateTestApp() : mLog(std::make_shared<Engine::CaptureSink>()) {
    Framework::AppEntry::Reset();
    std::filesystem::create_directories(mFolder / "package");
    mFolder.Write("device.json", kDeviceProfile);
    Engine::ApplicationOptions options;
    options.package = mFolder / "package";
    options.data = mFolder / "data";
    options.deviceProfile = mFolder / "device.json";
    options.workerThreads = 1;
    auto made = Engine::Application::Create(options);
    if (!made.Ok()) throw std::runtime_error(made.Error().Message());
    mApp = std::move(*made);
    Engine::Console::AddSink(mLog);
  }

  ~UpdateTestApp() {
    Framework::AppEntry::Reset();
    mApp.reset();
    Engine::Console::RemoveSink(mLog);
  }

  UpdateTestApp(const UpdateTestApp&) = delete;
  UpdateTestApp& operator=(const UpdateTestApp&) = delete;

  Engine::Application& App() { return *mApp; }
  // The data folder's root, links resolved, as the application reports it.
  std::filesystem::path Data() const { return mApp->GetDataFolder().Root(); }
  std::string DataPath(const std::string& relative) const { return (Data() / relative).string(); }

  void Frame(double seconds = 1.0 / 60) {
    mApp->GetRuntime().Frame(seconds);
    Framework::AppEntry::Update();
    Framework::AppEntry::LateUpdate();
  }

  // Steps frames until `done` holds; while a web request runs, waits for its completion rather
  // than spinning. False when `maxFrames` pass first.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 200) {
    return Engine::Testing::StepUntil(mApp->GetRuntime(), [this] { Frame(); }, done, maxFrames);
  }

  bool Logged(const std::string& fragment) const { return mLog->Contains(fragment); }

 private:
  Engine::Testing::TempFolder mFolder{"framework_update"};
  std::shared_ptr<Engine::CaptureSink> mLog;
  std::unique_ptr<Engine::Application> mApp;
};

}  // namespace UpdateTest
