#pragma once
// One run of the shell: makes the host application on the package, data folder and device,
// takes the build settings from the package, starts the device's scripted player, opens the boot
// scene from the package's boot bundle and runs frames until the run ends; then says how it
// ended (and, when it did not move on, what it was waiting for), writes the outputs asked for
// and tears the app down.
//
//   return ShellRun(options, std::cout, std::cerr).Run();
//
// An option plugs in at three places: a set-up step in Launch, a per-frame step in AfterFrame
// (which also decides whether the run is over), and an output in WriteOutputs.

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

namespace Framework::Sdk {
class ServiceSimulator;
}  // namespace Framework::Sdk

namespace Shell {

class QuietWatch;
class ShellPictures;

class ShellRun {
 public:
  // The boot bundle in the package, and the scene in it that the shell opens.
  static constexpr const char* kBootBundle = "boot.bundle";
  static constexpr const char* kBootScene = "boot";
  // Run time without a console line after which the shell says what the run waits for.
  static constexpr double kQuietSeconds = 30.0;

  ShellRun(ShellOptions options, std::ostream& out, std::ostream& err);
  ~ShellRun();
  ShellRun(const ShellRun&) = delete;
  ShellRun& operator=(const ShellRun&) = delete;

  // The exit code (see ShellCommandLine).
  int Run();

 private:
  enum class Ending { Limit, AppQuit, InputFailed, ScriptFailed, Stopped, PictureFailed };

  bool Launch();
  bool ApplyBuildSettings();
  bool StartScriptedInput();
  // The simulated device's outside services, and their record streamed to --sdk-log.
  bool StartServices();
  bool StartPictures();
  bool OpenBootScene();
  bool CheckReportJsonFolder();
  void PlayFrames();
  void PlayClock();
  std::optional<Ending> AfterFrame();
  std::optional<Ending> Due() const;
  int Finish();
  int TellEnding();
  void TellWaits(std::ostream& out, const std::string& heading);
  int WriteOutputs();
  bool WriteReportJson();
  bool FinishAudio();
  void TearDown();
  bool Refuse(const std::string& problem);

  ShellOptions mOptions;
  std::ostream& mOut;
  std::ostream& mErr;
  std::unique_ptr<Engine::Application> mApp;
  std::unique_ptr<Engine::ScriptedInput> mInput;
  std::unique_ptr<ShellPictures> mPictures;
  std::shared_ptr<Engine::AssetBundle> mBoot;
  std::unique_ptr<QuietWatch> mQuiet;
  std::shared_ptr<Framework::Sdk::ServiceSimulator> mServices;
  Ending mEnding = Ending::AppQuit;
};

}  // namespace Shell
