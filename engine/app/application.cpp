/*
 * Brings the engine up for one run and takes it down again. Create opens the package, the data
 * folder, the platform and the audio output in turn and returns the first error, so the
 * constructor only receives parts that opened. The constructor installs the platform, hooks the
 * parts into the phases of the frame loop and makes itself current as its last step; the
 * destructor begins by undoing that.
 */
#include "engine/app/application.h"

#include <utility>

#include "engine/core/console.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/device_profile.h"
#include "engine/platform/device_simulator.h"

namespace Engine {

namespace {

// Does not own the application; null before the constructor ends and from the start of the
// destructor.
Application* sCurrent = nullptr;

constexpr const char* kSettingsFile = "player_prefs.sqlite";
constexpr const char* kStreamingAssetsRoot = "jar:file:///app/base.apk!/assets";

IoResult<std::shared_ptr<Platform>> MakePlatform(const ApplicationOptions& options,
                                                 const DataFolder& data) {
  AppFacts app;
  app.persistentDataPath = data.Root().string();
  app.streamingAssetsPath = kStreamingAssetsRoot;
  if (!options.deviceProfile) {
    return std::shared_ptr<Platform>(std::make_shared<DeviceSimulator>(DeviceProfile::ForHost(app)));
  }
  std::string error;
  auto profile = DeviceProfile::Load(*options.deviceProfile, &error);
  if (!profile) return IoError(IoErrc::Corrupt, error);
  // The paths of this run replace those in the profile, so a profile describes a device but does
  // not decide where data is kept.
  profile->facts.app.persistentDataPath = app.persistentDataPath;
  profile->facts.app.streamingAssetsPath = app.streamingAssetsPath;
  return std::shared_ptr<Platform>(std::make_shared<DeviceSimulator>(std::move(*profile)));
}

}  // namespace

IoResult<std::unique_ptr<Application>> Application::Create(const ApplicationOptions& options) {
  auto package = Package::Open(options.package);
  if (!package) return package.Error();
  auto data = DataFolder::Open(options.data);
  if (!data) return data.Error();
  auto platform = MakePlatform(options, *data);
  if (!platform) return platform.Error();
  auto audio = AudioOutput::Open(options.audio);
  if (!audio) return audio.Error();
  return std::unique_ptr<Application>(new Application(options, std::move(*package),
                                                      std::move(*data), std::move(*platform),
                                                      std::move(*audio)));
}

Application::Application(const ApplicationOptions& options, Package package,
                         DataFolder dataFolder, std::shared_ptr<Platform> platform,
                         std::unique_ptr<AudioOutput> audio)
    : mDevelopmentBuild(options.developmentBuild),
      mStreamingAssetsPath(kStreamingAssetsRoot),
      mPackage(std::move(package)),
      mDataFolder(std::move(dataFolder)),
      mPlatform(std::move(platform)),
      mPreviousPlatform(Platform::Install(mPlatform)),
      mAudio(std::move(audio)),
      mRuntime(std::make_unique<Runtime>(options.workerThreads)),
      mWebClient(std::make_unique<WebClient>(mRuntime->GetMainThreadQueue())),
      mSettings(std::make_shared<StoredSettings>(mDataFolder.Root() / kSettingsFile)) {
  mWebClient->ServePackage(mStreamingAssetsPath, mPackage);
  mRuntime->GetInput().SetTouchSupported(mPlatform->Facts().touchSupported);
  mRuntime->AddHook(FramePhase::AfterDrain, "platform", [this] { mPlatform->BeginFrame(); });
  mRuntime->AddHook(FramePhase::EndOfFrame, "stored settings", [this] { mSettings->EndFrame(); });
  mRuntime->AddHook(FramePhase::EndOfFrame, "audio", [this] {
    // Follows unscaled time, so the game's time scale does not stretch or stall the sound.
    mAudio->RenderUntil(mRuntime->GetTime().UnscaledTimeSinceStart());
  });
  mRuntime->AddHook(FramePhase::FixedStep, "physics", [this] {
    PhysicsWorld::Step(static_cast<float>(mRuntime->GetTime().FixedDeltaTime()));
  });
  sCurrent = this;
}

Application::~Application() {
  sCurrent = nullptr;
  // The order matters: the web client posts to the runtime's queue, so it goes first. Saving after
  // the runtime is gone also catches settings changed during its teardown, and the previous
  // platform returns only once nothing above needs this one.
  mWebClient.reset();
  mRuntime.reset();
  mSettings->Save();
  Platform::Install(mPreviousPlatform);
}

Application* Application::Current() { return sCurrent; }

void Application::OpenURL(const std::string& url) {
  Console::Log("OpenURL: " + url);
  mOpenedUrls.push_back(url);
}

}  // namespace Engine
