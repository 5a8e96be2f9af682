/*
 * Builds a real package from the given assets, starts an application on it and runs the
 * framework's managers frame by frame for the audio tests. The framework's state is static and
 * outlives a single world, so it is reset before a world is built and again when it ends. Frames
 * advance by a fixed time, while loading is done by workers in real time; RunUntil brings the two
 * together.
 */
#include "audio_world.h"

#include <chrono>

#include "framework/async/app_loop.h"
#include "framework/audio/audio_manager.h"
#include "framework/res/prefab_pool.h"
#include "framework/res/res_file_info_cache.h"
#include "framework/res/res_manager.h"
#include "framework/services/local_storage.h"
#include "framework/services/reference_pool.h"
#include "framework/services/tick_manager.h"
#include "tools/packlib/package_builder.h"

namespace AudioTest {

namespace {

void ResetFramework() {
  Framework::AudioManager::Destroy();
  Framework::PrefabPool::Destroy();
  Framework::ResManager::Reset();
  Framework::ResFileInfoCache::Reset();
  Framework::AppLoop::Reset();
  Framework::LocalStorage::Detach();
}

}  // namespace

// The frame count is cut to a whole number: 2.5 s gives 20000 frames at 8000 per second.
std::string Wav(double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * 8000);
  return Engine::Testing::Encode(Engine::Testing::Tone(1, 8000, frames, 440, 0.5),
                                 SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

AudioWorld::AudioWorld(const std::map<std::string, std::string>& assets,
                       const std::function<void()>& stored) {
  // Clears what an earlier test may have left behind before anything new is attached.
  ResetFramework();
  const std::filesystem::path source = mFolder / "source";
  Engine::Testing::WriteFile(source / "version.txt",
                             R"({"VersionName": "1.0.0", "VersionCode": 3})");
  Engine::Testing::WriteFile(source / "config/app_config.txt", R"({"AppId": "audio"})");
  Engine::Testing::WriteFile(source / "bundles.json", R"({"Bundles": [
      {"Name": "audio.bundle", "Assets": ["audio/"]}, {"Name": "fx.bundle", "Assets": ["fx/"]}]})");
  for (const auto& [path, content] : assets)
    Engine::Testing::WriteFile(source / "assets" / path, content);
  Pack::BuildOptions options;
  options.source = source;
  options.out = mFolder / "package";
  const Pack::BuildResult built = Pack::PackageBuilder::Build(options);
  // A fatal gtest assertion cannot be used in a constructor, so a failed build is recorded as a
  // failure and the first problem is shown.
  if (!built.Ok()) ADD_FAILURE() << built.problems.front();

  Engine::ApplicationOptions appOptions;
  appOptions.package = mFolder / "package";
  appOptions.data = mFolder / "data";
  auto app = Engine::Application::Create(appOptions);
  if (!app) throw std::runtime_error(app.Error().Message());
  mApp = std::move(*app);
  // Settings come first, then the stored values of the test, then the managers, so that a manager
  // reading its settings in Init finds them.
  Framework::LocalStorage::Attach(mApp->GetSettings());
  if (stored) stored();
  Framework::TickManager::Init();
  EXPECT_TRUE(Framework::ResManager::Init());
  Framework::PrefabPool::Init();
  Framework::AudioManager::Init();
  // The order within a frame is fixed: pipeline, ticks, resources, then the registered updates.
  mApp->GetRuntime().AddHook(Engine::FramePhase::Update, "framework", [] {
    Framework::AppLoop::UpdatePipeline();
    Framework::TickManager::Update();
    Framework::ResManager::Update();
    Framework::AppLoop::InvokeUpdates();
  });
}

// The application goes last, because the framework still has its settings attached until the
// reset.
AudioWorld::~AudioWorld() {
  ResetFramework();
  Framework::ReferencePool::ClearAll();
  mApp.reset();
}

void AudioWorld::Frame() {
  mApp->GetRuntime().Frame(kFrameSeconds);
}

// The condition is called several times per frame and once more at the end, so it must be
// repeatable. The limit of 200 frames is 20 s of game time.
bool AudioWorld::RunUntil(const std::function<bool()>& done) {
  Engine::MainThreadQueue& queue = mApp->GetRuntime().GetMainThreadQueue();
  for (int frame = 0; frame < 200 && !done(); ++frame) {
    Frame();
    // Sleeps only when no finished work is queued, and for 10 ms at most, so that loads get real
    // time without using up the frames.
    if (!done() && queue.Pending() == 0) queue.WaitForTask(std::chrono::milliseconds(10));
  }
  return done();
}

}  // namespace AudioTest
