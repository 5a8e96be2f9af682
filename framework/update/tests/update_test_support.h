#pragma once
// Test support for the update module: a running application on an empty package and a data
// folder in a temporary folder, on a simulated phone (package "com.example.idle", device id
// "5f2c"), whose frame is the runtime's frame followed by the root's Update and LateUpdate, as
// the boot component forwards them (see Framework::Testing::TestApp).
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

#include "engine/testing/local_server.h"
#include "framework/testing/root_test_app.h"

namespace UpdateTest {

using Engine::Testing::kPatience;

inline constexpr const char* kDeviceProfile =
    R"({"device":{"uniqueIdentifier":"5f2c"},"app":{"packageName":"com.example.idle"}})";

class UpdateTestApp {
 public:
  UpdateTestApp() : mApp(Options()) {
    mApp.Launch();
    if (!mApp.Launched()) throw std::runtime_error("the app does not start");
  }
  UpdateTestApp(const UpdateTestApp&) = delete;
  UpdateTestApp& operator=(const UpdateTestApp&) = delete;

  Engine::Application& App() { return mApp.App(); }
  // The data folder's root, links resolved, as the application reports it.
  std::filesystem::path Data() { return App().GetDataFolder().Root(); }
  std::string DataPath(const std::string& relative) { return (Data() / relative).string(); }

  void Frame(double seconds = 1.0 / 60) { mApp.Frame(seconds); }

  // Steps frames until `done` holds; while a web request runs, waits for its completion rather
  // than spinning. False when `maxFrames` pass first.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 200) {
    return mApp.RunUntil(done, maxFrames);
  }

  // A console line of any severity that contains `fragment`.
  bool Logged(const std::string& fragment) const { return mApp.Log().Contains(fragment); }

 private:
  static Framework::Testing::TestAppOptions Options() {
    Framework::Testing::TestAppOptions options;
    options.loop = Framework::Testing::FrameLoop::Root;
    options.device = nlohmann::json::parse(kDeviceProfile);
    return options;
  }

  Framework::Testing::RootTestApp mApp;
};

}  // namespace UpdateTest
