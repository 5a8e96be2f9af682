#include "apps/shell/lib/shell_run.h"

#include <chrono>
#include <csignal>
#include <utility>

#include "apps/shell/lib/exit_code.h"
#include "apps/shell/lib/shell_pictures.h"
#include "engine/app/application.h"
#include "engine/app/scripted_input.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_loader.h"
#include "engine/io/relative_path.h"
#include "engine/platform/device_profile.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/app/app_entry.h"
#include "framework/app/build_settings.h"

namespace Shell {

namespace {

// How long a stepped frame waits for the work in flight before it goes on without it.
constexpr std::chrono::milliseconds kFrameGuard{5000};

volatile std::sig_atomic_t sStopRequested = 0;

void RequestStop(int) {
  sStopRequested = 1;
}

// SIGINT and SIGTERM end the run after the frame in progress, as closing the app would; the
// handlers in place before are put back when the run is over.
class StopSignals {
 public:
  StopSignals() {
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

void PrintTree(std::ostream& out, const Engine::SceneObject& object, const std::string& above) {
  const std::string path = above.empty() ? object.GetName() : above + "/" + object.GetName();
  out << "report: " << (object.IsActiveInHierarchy() ? "active   " : "inactive ") << path << '\n';
  const Engine::Transform& transform = object.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    PrintTree(out, *transform.GetChild(i)->GetSceneObject(), path);
  }
}

void PrintScene(std::ostream& out, const Engine::Scene& scene) {
  for (const std::shared_ptr<Engine::SceneObject>& root : scene.RootObjects()) {
    PrintTree(out, *root, "");
  }
}

}  // namespace

ShellRun::ShellRun(ShellOptions options, std::ostream& out, std::ostream& err)
    : mOptions(std::move(options)), mOut(out), mErr(err) {}

ShellRun::~ShellRun() {
  TearDown();
}

int ShellRun::Run() {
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
  Engine::ApplicationOptions options;
  options.package = mOptions.package;
  options.data = mOptions.data;
  options.deviceProfile = mOptions.device;
  options.developmentBuild = mOptions.development;
  options.audio = mOptions.audioOut
                      ? Engine::AudioOutputOptions{Engine::AudioOutputMode::WaveFile,
                                                   *mOptions.audioOut}
                      : Engine::AudioOutputOptions{Engine::AudioOutputMode::Device, {}};
  auto app = Engine::Application::Create(options);
  if (!app) return Refuse("cannot start the app: " + app.Error().Message());
  mApp = std::move(*app);
  return ApplyBuildSettings() && StartScriptedInput() && StartPictures() && OpenBootScene();
}

bool ShellRun::ApplyBuildSettings() {
  std::optional<Framework::BuildSettings> settings =
      Framework::BuildSettings::LoadFromPackage(mApp->GetPackage());
  if (!settings) {
    return Refuse(mApp->GetPackage().Name() + ": " +
                  std::string(Framework::BuildSettings::FilePath) + " cannot be used");
  }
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
  mInput = Engine::ScriptedInput::Create(mApp->GetRuntime(), std::move(profile->input), &error);
  if (!mInput) return Refuse("device profile '" + mOptions.device->string() + "': " + error);
  return true;
}

bool ShellRun::StartPictures() {
  std::string error;
  mPictures = ShellPictures::Start(mApp->GetRuntime(), mOptions, mOut, mErr, &error);
  return mPictures || error.empty() || Refuse(error);
}

bool ShellRun::OpenBootScene() {
  const Engine::Package& package = mApp->GetPackage();
  const std::string where = package.Name() + "/" + kBootBundle;
  auto file = package.OpenFile(*Engine::RelativePath::Parse(kBootBundle));
  if (!file) return Refuse("no boot scene: " + file.Error().Message());
  mBoot = Engine::AssetBundle::LoadFromFile(std::move(*file));
  if (!mBoot) return Refuse(where + " cannot be opened as a bundle");
  if (!Engine::SceneLoader::LoadScene(kBootScene)) {
    return Refuse(where + " holds no scene \"" + std::string(kBootScene) + "\" that opens");
  }
  mOut << "shell: opened the boot scene from " << where << std::endl;
  return true;
}

void ShellRun::PlayFrames() {
  Engine::Runtime& runtime = mApp->GetRuntime();
  const double frameSeconds = 1.0 / mOptions.frameRate;
  runtime.SetFrameGuard(kFrameGuard);
  for (;;) {
    runtime.Frame(frameSeconds);
    if (std::optional<Ending> due = Due()) {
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
        decided = Due();
        if (decided) runtime.Quit();
      });
  runtime.Run(mOptions.frameRate);
  runtime.RemoveHook(hook);
  mEnding = decided.value_or(Ending::AppQuit);
}

std::optional<ShellRun::Ending> ShellRun::Due() const {
  Engine::Runtime& runtime = mApp->GetRuntime();
  if (mInput && mInput->GetStatus() == Engine::ScriptedInput::Status::Failed) {
    return Ending::InputFailed;
  }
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
  if (mOptions.report) Report();
  if (!FinishAudio()) exitCode = kExitProblems;
  mOut.flush();
  TearDown();
  return exitCode;
}

// Says how the run ended and gives its exit code.
int ShellRun::TellEnding() {
  const Engine::Time& time = mApp->GetRuntime().GetTime();
  const std::string ran = std::to_string(time.FrameCount()) + " frames";
  int exitCode = kExitOk;
  switch (mEnding) {
    case Ending::AppQuit: mOut << "shell: the app quit after " << ran << '\n'; break;
    case Ending::Stopped: mOut << "shell: stopped after " << ran << '\n'; break;
    case Ending::PictureFailed:
      mErr << "shell: stopped after " << ran << ": a picture could not be written\n";
      exitCode = kExitProblems;
      break;
    case Ending::InputFailed:
      mErr << "shell: " << mInput->Failure() << '\n';
      exitCode = kExitProblems;
      break;
    case Ending::Limit:
      if (mOptions.untilQuit) {
        mErr << "shell: the app did not quit within " << ran;
        if (mOptions.seconds) mErr << " (" << *mOptions.seconds << " s)";
        mErr << '\n';
        exitCode = kExitProblems;
      } else {
        mOut << "shell: ran " << ran << '\n';
      }
      break;
  }
  return exitCode;
}

// The wave file of --audio-out holds the run up to its last frame.
bool ShellRun::FinishAudio() {
  Engine::IoResult<void> finished = mApp->GetAudio().Finish();
  if (!finished) return Refuse("the audio output failed: " + finished.Error().Message());
  if (mOptions.audioOut) {
    mOut << "shell: wrote the sound of the run to " << mOptions.audioOut->string() << '\n';
  }
  return true;
}

void ShellRun::Report() const {
  const Engine::SceneManager& scenes = mApp->GetRuntime().GetSceneManager();
  for (const std::shared_ptr<Engine::Scene>& scene : scenes.Scenes()) PrintScene(mOut, *scene);
  PrintScene(mOut, scenes.PersistentScene());
}

// The managers are static and would otherwise outlive the application they work on.
void ShellRun::TearDown() {
  if (!mApp) return;
  Framework::AppEntry::Destroy();
  Framework::BuildSettings::ResetCurrent();
  mPictures.reset();
  if (mBoot) mBoot->Unload(true);
  mBoot.reset();
  mInput.reset();
  mApp.reset();
}

bool ShellRun::Refuse(const std::string& problem) {
  mErr << "shell: " << problem << '\n';
  return false;
}

}  // namespace Shell
