#pragma once
// One run of the shell: makes the host application on the package, data folder and device,
// takes the build settings from the package, starts the device's scripted player, opens the boot
// scene from the package's boot bundle and runs frames until the run ends; then, with a report
// asked for, prints the state of every scene object, and tears the app down.
//
//   return ShellRun(options, std::cout, std::cerr).Run();

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "apps/shell/lib/shell_options.h"

namespace Engine {
class Application;
class AssetBundle;
class ScriptedInput;
}  // namespace Engine

namespace Shell {

class ShellPictures;

class ShellRun {
 public:
  // The boot bundle in the package, and the scene in it that the shell opens.
  static constexpr const char* kBootBundle = "boot.bundle";
  static constexpr const char* kBootScene = "boot";

  ShellRun(ShellOptions options, std::ostream& out, std::ostream& err);
  ~ShellRun();
  ShellRun(const ShellRun&) = delete;
  ShellRun& operator=(const ShellRun&) = delete;

  // The exit code (see ShellCommandLine).
  int Run();

 private:
  enum class Ending { Limit, AppQuit, InputFailed, Stopped, PictureFailed };

  bool Launch();
  bool ApplyBuildSettings();
  bool StartScriptedInput();
  bool StartPictures();
  bool OpenBootScene();
  void PlayFrames();
  void PlayClock();
  std::optional<Ending> Due() const;
  int Finish();
  int TellEnding();
  bool FinishAudio();
  void Report() const;
  void TearDown();
  bool Refuse(const std::string& problem);

  ShellOptions mOptions;
  std::ostream& mOut;
  std::ostream& mErr;
  std::unique_ptr<Engine::Application> mApp;
  std::unique_ptr<Engine::ScriptedInput> mInput;
  std::unique_ptr<ShellPictures> mPictures;
  std::shared_ptr<Engine::AssetBundle> mBoot;
  Ending mEnding = Ending::AppQuit;
};

}  // namespace Shell
