/*
 * Carries one run from launch to exit code. Launch builds the application, applies the settings,
 * starts the optional helpers and opens the boot scene, stopping at the first step that refuses.
 * Then either PlayFrames or PlayClock drives the runtime, and both ask AfterFrame whether an
 * Ending is due. Finish reports that ending, writes the requested outputs while the application
 * still exists, and tears it down. A launch step that fails goes through Refuse; trouble inside
 * the loop becomes an Ending.
 */
#include "apps/shell/lib/shell_run.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <span>
#include <utility>
#include <vector>

#include "apps/shell/lib/exit_code.h"
#include "apps/shell/lib/quiet_watch.h"
#include "apps/shell/lib/scene_report.h"
#include "apps/shell/lib/shell_pictures.h"
#include "apps/shell/lib/wait_report.h"
#include "engine/app/application.h"
#include "engine/app/scripted_input.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_loader.h"
#include "engine/io/atomic_file_writer.h"
#include "engine/io/relative_path.h"
#include "engine/platform/device_profile.h"
#include "framework/app/app_entry.h"
#include "framework/app/build_settings.h"
#include "framework/host/interpreter_entry.h"
#include "framework/sdk/service_simulator.h"

namespace Shell {

namespace {

// A signal handler may portably write little else than a volatile sig_atomic_t; Due polls it after
// a frame.
volatile std::sig_atomic_t sStopRequested = 0;

void RequestStop(int) {
  sStopRequested = 1;
}

// SIGINT and SIGTERM end the run after the frame in progress, as closing the app would; the
// handlers in place before are put back when the run is over.
class StopSignals {
 public:
  StopSignals() {
    // Cleared before the handlers go in, so a signal from an earlier run in the same process does
    // not stop this one.
    sStopRequested = 0;
    mInterrupt = std::signal(SIGINT, &RequestStop);
    mTerminate = std::signal(SIGTERM, &RequestStop);
  }
  ~StopSignals() {
    std::signal(SIGINT, mInterrupt);
    std::signal(SIGTERM, mTerminate);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  void (*mInterrupt)(int);
  void (*mTerminate)(int);
};

}  // namespace

ShellRun::ShellRun(ShellOptions options, std::ostream& out, std::ostream& err)
    : mOptions(std::move(options)), mOut(out), mErr(err) {}

// Covers a Launch that refused halfway; after a full run Finish has already torn things down and
// this does nothing.
ShellRun::~ShellRun() {
  TearDown();
}

int ShellRun::Run() {
  // Installed before Launch, so a signal during startup is kept until the first check after a
  // frame.
  const StopSignals signals;
  if (!Launch()) return kExitProblems;
  if (mOptions.frames) {
    PlayFrames();
  } else {
    PlayClock();
  }
  return Finish();
}

bool ShellRun::Launch() {
  if (!CheckReportJsonFolder()) return false;
  Engine::ApplicationOptions options;
  options.package = mOptions.package;
  options.data = mOptions.data;
  options.deviceProfile = mOptions.device;
  options.developmentBuild = mOptions.development;
  options.audio =
      mOptions.audioOut
          ? Engine::AudioOutputOptions{Engine::AudioOutputMode::WaveFile, *mOptions.audioOut}
          : Engine::AudioOutputOptions{Engine::AudioOutputMode::Device, {}};
  auto app = Engine::Application::Create(options);
  if (!app) return Refuse("cannot start the app: " + app.Error().Message());
  mApp = std::move(*app);
  mQuiet = std::make_unique<QuietWatch>(kQuietSeconds);
  Framework::InterpreterEntry::SetScriptFolder(mOptions.scripts);
  // && stops at the first refusal, and the boot scene opens last, once the settings, the scripted
  // input, the services and the pictures are in place.
  return ApplyBuildSettings() && StartScriptedInput() && StartServices() && StartPictures() &&
         OpenBootScene();
}

bool ShellRun::ApplyBuildSettings() {
  std::optional<Framework::BuildSettings> settings =
      Framework::BuildSettings::LoadFromPackage(mApp->GetPackage());
  if (!settings) {
    return Refuse(mApp->GetPackage().Name() + ": " +
                  std::string(Framework::BuildSettings::FilePath) + " cannot be used");
  }
  // The option can turn hot update on for this run but not off: without it the package's own value
  // stays.
  if (mOptions.hotUpdate) settings->EnableHotUpdate = true;
  Framework::BuildSettings::SetCurrent(std::move(*settings));
  return true;
}

// The application has read the profile already; its input steps are the shell's to play.
bool ShellRun::StartScriptedInput() {
  if (!mOptions.device) return true;
  std::string error;
  std::optional<Engine::DeviceProfile> profile =
      Engine::DeviceProfile::Load(*mOptions.device, &error);
  if (!profile) return Refuse(error);
  // The input steps are moved out of this copy of the profile; StartServices loads a copy of its
  // own.
  mInput = Engine::ScriptedInput::Create(mApp->GetRuntime(), std::move(profile->input), &error);
  if (!mInput) return Refuse("device profile '" + mOptions.device->string() + "': " + error);
  return true;
}

bool ShellRun::StartServices() {
  // Without a device there is no simulator to record anything, which is why the command line
  // refuses --sdk-log alone.
  if (!mOptions.device) return true;
  std::string error;
  std::optional<Engine::DeviceProfile> profile =
      Engine::DeviceProfile::Load(*mOptions.device, &error);
  if (!profile) return Refuse(error);
  std::optional<Framework::Sdk::ServiceProfile> services =
      Framework::Sdk::ServiceProfile::Parse(
          profile->services, "device profile '" + mOptions.device->string() + "'", &error);
  if (!services) return Refuse(error);
  mServices = Framework::Sdk::ServiceSimulator::Create(mApp->GetRuntime(), std::move(*services));
  if (mOptions.sdkLog && !mServices->Record().StreamTo(*mOptions.sdkLog)) {
    return Refuse("cannot write the SDK log " + mOptions.sdkLog->string());
  }
  return true;
}

bool ShellRun::StartPictures() {
  std::string error;
  mPictures = ShellPictures::Start(mApp->GetRuntime(), mOptions, mOut, mErr, &error);
  // A null result has two meanings: with an empty error no pictures were asked for and the launch
  // goes on; with a message it is refused.
  return mPictures || error.empty() || Refuse(error);
}

bool ShellRun::OpenBootScene() {
  const Engine::Package& package = mApp->GetPackage();
  const std::string where = package.Name() + "/" + kBootBundle;
  auto file = package.OpenFile(*Engine::RelativePath::Parse(kBootBundle));
  if (!file) {
    return Refuse("missing the boot scene: the package folder " + package.Name() + " holds no " +
                  kBootBundle + " (pack makes it from boot/boot.scene of the source folder; " +
                  file.Error().Message() + ")");
  }
  mBoot = Engine::AssetBundle::LoadFromFile(std::move(*file));
  if (!mBoot) return Refuse(where + " cannot be opened as a bundle");
  if (!Engine::SceneLoader::LoadScene(kBootScene)) {
    return Refuse(where + " holds no scene \"" + std::string(kBootScene) + "\" that opens");
  }
  mOut << "shell: opened the boot scene from " << where << std::endl;
  return true;
}

// Told before the run rather than lost after it.
bool ShellRun::CheckReportJsonFolder() {
  if (!mOptions.reportJson) return true;
  const std::filesystem::path folder = mOptions.reportJson->parent_path();
  std::error_code error;
  // A bare file name such as report.json has an empty parent and lands in the working directory,
  // so there is no folder to look for. With the error_code overload, a folder that cannot be
  // examined counts as absent instead of throwing.
  if (folder.empty() || std::filesystem::is_directory(folder, error)) return true;
  return Refuse("--report-json " + mOptions.reportJson->string() + ": there is no folder " +
                folder.string());
}

void ShellRun::PlayFrames() {
  Engine::Runtime& runtime = mApp->GetRuntime();
  // At 30 frames per second a frame advances the game by 1/30 s, however long it takes to compute.
  const double frameSeconds = 1.0 / mOptions.frameRate;
  runtime.SetFrameGuard(std::chrono::milliseconds(mOptions.frameGuardMs));
  for (;;) {
    runtime.Frame(frameSeconds);
    if (std::optional<Ending> due = AfterFrame()) {
      mEnding = *due;
      return;
    }
  }
}

// The app quits from inside a frame; whatever else ends the run asks for the quit at the end of
// one, so that the frame loop sends the quit message either way.
void ShellRun::PlayClock() {
  Engine::Runtime& runtime = mApp->GetRuntime();
  std::optional<Ending> decided;
  const Engine::FrameHooks::HookId hook =
      runtime.AddHook(Engine::FramePhase::EndOfFrame, "shell run", [&] {
        decided = AfterFrame();
        if (decided) runtime.Quit();
      });
  runtime.Run(mOptions.frameRate);
  // The hook's lambda refers to locals of this function, so it must be gone before the function
  // returns.
  runtime.RemoveHook(hook);
  // Still empty when the loop ended without a decision from the hook, which is taken as the app's
  // own quit.
  mEnding = decided.value_or(Ending::AppQuit);
}

std::optional<ShellRun::Ending> ShellRun::AfterFrame() {
  const Engine::Time& time = mApp->GetRuntime().GetTime();
  // Checked before Due, so a run that goes quiet on its last frame still says what it waited for.
  if (mQuiet->JustWentQuiet(time.UnscaledTimeSinceStart())) {
    TellWaits(mOut, "nothing has happened for " + std::to_string(std::lround(kQuietSeconds)) +
                        " s; the run is waiting for:");
  }
  return Due();
}

std::optional<ShellRun::Ending> ShellRun::Due() const {
  Engine::Runtime& runtime = mApp->GetRuntime();
  // The order ranks endings that fall on the same frame: failures first, then a stop signal, then
  // the app's quit, then the limits. With --frames 300 and --until-quit, an app that quits in
  // frame 300 therefore ends with 0 and not as a missed limit.
  if (mInput && mInput->GetStatus() == Engine::ScriptedInput::Status::Failed) {
    return Ending::InputFailed;
  }
  if (!Framework::InterpreterEntry::StartFailure().empty()) return Ending::ScriptFailed;
  if (mPictures && mPictures->Failed()) return Ending::PictureFailed;
  if (sStopRequested) return Ending::Stopped;
  if (runtime.IsQuitRequested()) return Ending::AppQuit;
  const Engine::Time& time = runtime.GetTime();
  if (mOptions.frames && time.FrameCount() >= static_cast<std::uint64_t>(*mOptions.frames)) {
    return Ending::Limit;
  }
  if (mOptions.seconds && time.UnscaledTimeSinceStart() >= *mOptions.seconds) return Ending::Limit;
  return std::nullopt;
}

int ShellRun::Finish() {
  int exitCode = TellEnding();
  const int outputs = WriteOutputs();
  // The ending's code wins: outputs are still written after a failed run, but their code counts
  // only after a good one.
  if (exitCode == kExitOk) exitCode = outputs;
  mOut.flush();
  TearDown();
  return exitCode;
}

// Says how the run ended and gives its exit code.
int ShellRun::TellEnding() {
  const Engine::Time& time = mApp->GetRuntime().GetTime();
  const std::string ran = std::to_string(time.FrameCount()) + " frames";
  switch (mEnding) {
    case Ending::AppQuit: mOut << "shell: the app quit after " << ran << '\n'; return kExitOk;
    case Ending::Stopped: mOut << "shell: stopped after " << ran << '\n'; return kExitOk;
    case Ending::PictureFailed:
      mErr << "shell: stopped after " << ran << ": a picture could not be written\n";
      return kExitProblems;
    case Ending::InputFailed: mErr << "shell: " << mInput->Failure() << '\n'; return kExitProblems;
    case Ending::ScriptFailed:
      mErr << "shell: " << Framework::InterpreterEntry::StartFailure() << '\n';
      return kExitProblems;
    case Ending::Limit:
      // Reaching the limit is the normal end unless the app was expected to quit first.
      if (!mOptions.untilQuit) {
        mOut << "shell: ran " << ran << '\n';
        return kExitOk;
      }
      std::string limit = ran;
      // lround gives whole seconds for the message: 89.6 is told as "(90 s)".
      if (mOptions.seconds) limit += " (" + std::to_string(std::lround(*mOptions.seconds)) + " s)";
      TellWaits(mErr, "the app did not quit within " + limit + "; it is waiting for:");
      return kExitProblems;
  }
  return kExitProblems;
}

void ShellRun::TellWaits(std::ostream& out, const std::string& heading) {
  out << "shell: " << heading << '\n';
  for (const std::string& line : WaitReport::Of(*mApp, mInput.get())) {
    out << "shell:   " << line << '\n';
  }
  out.flush();
}

// Each output the command line asked for; the exit code of the first that fails.
int ShellRun::WriteOutputs() {
  int exitCode = kExitOk;
  if (mOptions.report) SceneReport::Of(mApp->GetRuntime().GetSceneManager()).WriteText(mOut);
  if (mOptions.reportJson && !WriteReportJson()) exitCode = kExitProblems;
  // Runs even when the JSON report failed, so one bad output does not cost the other.
  if (!FinishAudio()) exitCode = kExitProblems;
  return exitCode;
}

bool ShellRun::WriteReportJson() {
  nlohmann::json json = SceneReport::Of(mApp->GetRuntime().GetSceneManager()).ToJson();
  json["frames"] = mApp->GetRuntime().GetTime().FrameCount();
  const std::string text = json.dump(2) + "\n";
  const Engine::IoResult<void> written = Engine::AtomicFileWriter::WriteFile(
      *mOptions.reportJson,
      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (written.Ok()) return true;
  mErr << "shell: the report cannot be written: " << written.Error().Message() << '\n';
  return false;
}

// The wave file of --audio-out holds the run up to its last frame.
bool ShellRun::FinishAudio() {
  // Called for the sound device too; with a wave file, the line naming it is printed only once
  // this has worked.
  Engine::IoResult<void> finished = mApp->GetAudio().Finish();
  if (!finished) return Refuse("the audio output failed: " + finished.Error().Message());
  if (mOptions.audioOut) {
    mOut << "shell: wrote the sound of the run to " << mOptions.audioOut->string() << '\n';
  }
  return true;
}

// The managers are static and would otherwise outlive the application they work on.
void ShellRun::TearDown() {
  // Finish and the destructor both call this; the second call finds no application and returns.
  if (!mApp) return;
  Framework::AppEntry::Destroy();
  Framework::InterpreterEntry::SetScriptFolder(std::nullopt);
  Framework::BuildSettings::ResetCurrent();
  // The pictures go before mApp: their destructor removes hooks from the application's runtime,
  // which must still exist then.
  mPictures.reset();
  if (mBoot) mBoot->Unload(true);
  mBoot.reset();
  mInput.reset();
  mServices.reset();
  mQuiet.reset();
  mApp.reset();
}

// Returns false so that a launch step can print its reason and give up in one statement.
bool ShellRun::Refuse(const std::string& problem) {
  mErr << "shell: " << problem << '\n';
  return false;
}

}  // namespace Shell
