#pragma once
// A test's own app: the package it ships (see TestPackage), a data folder and, when given, a
// simulated device profile, below a fresh temporary folder, and the Engine::Application that runs
// on them with the console captured. Every manager below the application root is put back to its
// state at process start before and after (RootTestApp does the same for the root), so that
// tests stay independent and one process can play several runs of the app. What a frame runs besides the runtime's own frame is the loop of the
// options, standing in for the parts of the application root that a test leaves out.
//
//   Framework::Testing::TestApp app(Framework::Testing::TestApp::ForResources());
//   app.AddAsset("heroes.bundle", "hero.prefab", R"({"name": "hero"})");
//   ASSERT_TRUE(app.Start());
//   auto hero = Framework::ResManager::LoadAsset("hero", Framework::ResType::Prefab);
//   ASSERT_TRUE(app.RunUntil([&] { return hero.Done(); }));

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/console.h"
#include "engine/testing/temp_folder.h"
#include "framework/sdk/service_simulator.h"
#include "framework/testing/script_sources.h"
#include "framework/testing/test_package.h"

namespace Framework::Testing {

enum class FrameLoop {
  Runtime,    // the runtime's frame alone: a boot component or the test drives the rest
  Pipeline,   // then the application pipeline
  Resources,  // then the pipeline, the resource manager and the per-frame callbacks
  Root,       // then the root's Update and LateUpdate (RootTestApp)
  // inside the frame's update, so that input is current: the pipeline, the clock, the timers,
  // screen input, the back key, the resource manager and the per-frame callbacks
  Host,
};

struct TestAppOptions {
  FrameLoop loop = FrameLoop::Runtime;
  // The build's own version code as the resource manager knows it; 0 leaves it to the root.
  std::int32_t builtInVersionCode = 0;
  // version.txt of the package, written with it; none unless set.
  std::optional<std::string> version;
  std::vector<int> supportLanguages{0, 1};
  int workerThreads = 1;
  bool developmentBuild = false;
  // The device profile; none runs on the plain desktop platform.
  std::optional<nlohmann::json> device;
  // Simulated outside services on the runtime once launched.
  bool services = false;
  // Console lines go to the capture only, not to standard output.
  bool quiet = false;
};

class TestApp : public TestPackage {
 public:
  static constexpr const char* kScriptBundle = "scripts.bundle";

  // The resource manager's tests: version 1.0.0 code 7, two worker threads.
  static TestAppOptions ForResources();
  // The script host's tests: version 1.0.0 code 3, English, two worker threads, quiet.
  static TestAppOptions ForHost();

  explicit TestApp(TestAppOptions options);
  virtual ~TestApp();
  TestApp(const TestApp&) = delete;
  TestApp& operator=(const TestApp&) = delete;

  // Every manager below the application root back to its state at process start.
  static void ResetFramework();

  void WriteShippedVersion(const std::string& text) const;
  void WriteAppConfig(const std::string& text) const;
  // version.txt in the version folder of build `builtInCode`.
  void WriteWritableVersion(std::int32_t builtInCode, const std::string& text) const;
  // The script package in both flavours as assets of kScriptBundle, signed when a key is given;
  // `withSymbols` false leaves "ils_p" out.
  void SetScripts(const Sources& sources, const Engine::Script::SigningSecretKey* signer = nullptr,
                  bool withSymbols = true);
  void WritePackage() { Write(Package()); }
  void WriteFile(const std::filesystem::path& path, const std::string& text) const;
  // The res_list.txt item of a bundle file of the package, as JSON text.
  std::string ListItem(const std::string& bundle, std::int32_t versionCode) const;

  // The device profile of the next launch.
  void SetDeviceProfile(nlohmann::json profile) { mOptions.device = std::move(profile); }
  // Runs an application on the folders as they are.
  void Launch();
  // Writes the package, launches and initialises the resource manager; returns what Init
  // returned.
  bool Start();
  bool Start(bool developmentBuild);

  void Frame(double seconds = 1.0 / 60.0);
  void RunFrames(int count);
  // Steps frames until `done` holds, waiting on the main-thread queue between frames while the
  // workers are busy; false after `maxFrames`.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000);

  Engine::Application& App() { return *mApp; }
  bool Launched() const { return mApp != nullptr; }
  Framework::Sdk::ServiceSimulator& Services() { return *mServices; }
  const std::filesystem::path& Root() const { return mRoot.Path(); }
  std::filesystem::path Package() const { return Root() / "package"; }
  std::filesystem::path Data() const { return Root() / "data"; }
  // The version folder of this build in the data folder.
  std::filesystem::path VersionFolder() const;
  // The bundles of the package that are open, by name, the manifest's own left out.
  std::vector<std::string> OpenBundles() const;

  const Engine::CaptureSink& Log() const { return *mLog; }
  // True when a logged line of at least warning severity contains `text`.
  bool Logged(const std::string& text) const;
  std::size_t ProblemCount() const;
  // Every logged line joined, for failure messages.
  std::string LogText() const;

 protected:
  // What a frame runs after the runtime's own.
  virtual void StepLoop();
  FrameLoop Loop() const { return mOptions.loop; }

 private:
  TestAppOptions mOptions;
  Engine::Testing::TempFolder mRoot{"framework_test"};
  std::shared_ptr<Engine::CaptureSink> mLog;
  bool mStandardOutput;
  std::unique_ptr<Engine::Application> mApp;
  std::shared_ptr<Framework::Sdk::ServiceSimulator> mServices;
};

// The fixture as the tests of each part of the framework use it.
class ResourcesTestApp : public TestApp {
 public:
  ResourcesTestApp() : TestApp(ForResources()) {}
};

class HostTestApp : public TestApp {
 public:
  HostTestApp() : TestApp(ForHost()) {}
};

// An app on an empty package whose frame also advances the application pipeline, launched at
// once: for the transport and the messages.
class PipelineTestApp : public TestApp {
 public:
  PipelineTestApp();
};

}  // namespace Framework::Testing
