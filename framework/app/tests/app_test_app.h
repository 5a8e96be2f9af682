#pragma once
// A test's own app: a package and a data folder below a fresh temporary folder, written as the
// shell ships them (version.txt, config/app_config.txt, bundles with a manifest bundle and
// res/res_list.txt), and the Engine::Application that runs on them, with simulated outside
// services. A frame is the runtime's
// frame followed by the root's Update and LateUpdate, as the boot component forwards them.
//
//   AppTest::AppTestApp app;
//   app.WriteShippedVersion(R"({"VersionName":"1.0.3","VersionCode":12})");
//   app.WriteStandardPackage();
//   app.Launch();
//   ASSERT_TRUE(Framework::AppEntry::Startup());
//
// The destructor tears down what a run of the root sets up, so tests stay independent.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/core/console.h"
#include "framework/sdk/service_simulator.h"

namespace AppTest {

class AppTestApp {
 public:
  AppTestApp();
  ~AppTestApp();
  AppTestApp(const AppTestApp&) = delete;
  AppTestApp& operator=(const AppTestApp&) = delete;

  // An entry of `bundle` with its manifest item.
  void AddAsset(const std::string& bundle, const std::string& asset, const std::string& content);
  void WriteShippedVersion(const std::string& text);
  void WriteAppConfig(const std::string& text);
  // version.txt in the version folder of build `builtInCode`.
  void WriteWritableVersion(std::int32_t builtInCode, const std::string& text);
  // Every bundle, the manifest bundle and res/res_list.txt.
  void WriteBundles();
  // Version 1.0.3 code 12, an app configuration, the settings asset and a string table.
  void WriteStandardPackage();

  // Every manager of the framework back to its state at process start, so that one process
  // can play several runs of the app.
  static void ResetFramework();

  void Launch();
  void Frame();
  // Steps frames until `done` holds, waiting on the main-thread queue while workers are busy.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 500);

  Engine::Application& App() { return *mApp; }
  Framework::Sdk::ServiceSimulator& Services() { return *mServices; }
  std::filesystem::path Package() const { return mRoot / "package"; }
  std::filesystem::path Data() const { return mRoot / "data"; }
  const Engine::CaptureSink& Log() const { return *mLog; }
  // True when a logged line of at least warning severity contains `text`.
  bool Logged(const std::string& text) const;
  std::size_t ProblemCount() const;

 private:
  static void WriteFile(const std::filesystem::path& path, const std::string& text);

  std::filesystem::path mRoot;
  std::map<std::string, std::map<std::string, std::string>> mBundles;  // bundle -> entry -> text
  std::shared_ptr<Engine::CaptureSink> mLog;
  std::unique_ptr<Engine::Application> mApp;
  std::shared_ptr<Framework::Sdk::ServiceSimulator> mServices;
};

}  // namespace AppTest
