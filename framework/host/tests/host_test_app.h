#pragma once
// An app whose package carries a script package: the Lua sources given are compiled into
// "ils_d.txt" and "ils_p.txt" in the bundle "scripts.bundle" (with any other assets added), with
// the manifest bundle, res/res_list.txt and version.txt, below a fresh temporary folder. Start
// writes it, runs an Engine::Application on it (a development build or not) and initialises the
// resource manager.
//
//   HostTest::HostTestApp app;
//   app.SetScripts({HostTest::Module("FrameworkHotfix.AppEntry", "return {Startup = ...}")});
//   ASSERT_TRUE(app.Start(true));
//   Framework::InterpreterEntry::Startup();
//   app.RunUntil([] { return Framework::InterpreterEntry::IsScriptRunning(); });
//
// A frame is the runtime's frame, then the application pipeline, the clock, the timers, screen
// input, the back key, the resource manager and the per-frame callbacks, as the application
// root runs them. The
// destructor stops the script host and puts the timers, the resource manager and the
// application loop back to their first state.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/console.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_package.h"

namespace HostTest {

using Sources = std::vector<Engine::Script::ScriptSource>;

// A module whose file is its name with dots as folders ("FrameworkHotfix/AppEntry.lua").
Engine::Script::ScriptSource Module(std::string name, std::string text);
// The compiled package; empty, with a test failure, for sources that do not compile.
Engine::Bytes Package(const Sources& sources, Engine::Script::PackageFlavour flavour,
                      const Engine::Script::SigningSecretKey* signer = nullptr);

class HostTestApp {
 public:
  static constexpr const char* kScriptBundle = "scripts.bundle";

  HostTestApp();
  ~HostTestApp();
  HostTestApp(const HostTestApp&) = delete;
  HostTestApp& operator=(const HostTestApp&) = delete;

  // Both flavours, signed when a key is given; `withSymbols` false leaves "ils_p" out.
  void SetScripts(const Sources& sources, const Engine::Script::SigningSecretKey* signer = nullptr,
                  bool withSymbols = true);
  // Another asset of the script bundle, with its manifest item.
  void AddAsset(const std::string& asset, const std::string& content);
  // One language's copy of a per-language asset, under the folder of `languageCode`.
  void AddLocalizedAsset(const std::string& asset, const std::string& languageCode,
                         const std::string& content);
  // The build's languages (ELanguage values); English alone unless set.
  void SetSupportLanguages(std::vector<int> languages) { mLanguages = std::move(languages); }

  // Writes the package, launches the application and initialises the resource manager.
  bool Start(bool developmentBuild);

  void Frame();
  // Steps frames until `done` holds, waiting on the main-thread queue while the workers are
  // busy; false after `maxFrames`.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 500);
  void RunFrames(int count);

  Engine::Application& App() { return *mApp; }
  const Engine::CaptureSink& Log() const { return *mLog; }
  // Every logged line joined, for failure messages.
  std::string LogText() const;

 private:
  void WritePackage();
  void WriteFile(const std::filesystem::path& path, const std::string& text) const;

  std::filesystem::path mRoot;
  std::map<std::string, std::string> mAssets;  // entry name -> content
  std::set<std::string> mLocalizedAssets;
  std::vector<int> mLanguages{14};
  std::shared_ptr<Engine::CaptureSink> mLog;
  bool mStandardOutput;
  std::unique_ptr<Engine::Application> mApp;
};

}  // namespace HostTest
