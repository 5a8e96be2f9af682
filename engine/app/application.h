#pragma once
// The host engine as the framework sees it: one per run, made from the app's read-only package,
// its writable data folder and the device it runs on. It owns the frame loop, the web client,
// the stored settings, the audio output and the installed platform, and wires them into the
// frame: the platform delivers what the Android side sent before input is read, and stored
// settings are written and a mixed audio output renders the frame's sound at the end of each
// frame. While it exists it is Application::Current().

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/core/worker_pool.h"
#include "engine/io/data_folder.h"
#include "engine/io/io_result.h"
#include "engine/io/package.h"
#include "engine/loop/runtime.h"
#include "engine/platform/platform.h"
#include "engine/storage/stored_settings.h"
#include "engine/web/web_client.h"

namespace Engine {

struct ApplicationOptions {
  std::filesystem::path package;  // a directory or a zip archive
  std::filesystem::path data;     // created when missing
  // A device profile for the simulator; without one the shell runs as a desktop device.
  std::optional<std::filesystem::path> deviceProfile;
  bool developmentBuild = false;
  std::size_t workerThreads = WorkerPool::DefaultThreadCount();
  // Silent unless asked: tests stay quiet and their sources advance with the frames.
  AudioOutputOptions audio;
};

class Application {
 public:
  // Fails with an error naming the package, data folder, profile or audio output that cannot
  // be used.
  static IoResult<std::unique_ptr<Application>> Create(const ApplicationOptions& options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* Current();

  Runtime& GetRuntime() { return *mRuntime; }
  const Package& GetPackage() const { return mPackage; }
  DataFolder& GetDataFolder() { return mDataFolder; }
  const std::shared_ptr<StoredSettings>& GetSettings() const { return mSettings; }
  WebClient& GetWebClient() { return *mWebClient; }
  Platform& GetPlatform() { return *mPlatform; }
  AudioOutput& GetAudio() { return *mAudio; }

  // The read-only folder as a URL root that web requests read through (the app's asset folder
  // inside its package), and the writable folder's path.
  const std::string& StreamingAssetsPath() const { return mStreamingAssetsPath; }
  std::string PersistentDataPath() const { return mDataFolder.Root().string(); }
  bool IsDevelopmentBuild() const { return mDevelopmentBuild; }
  bool IsEditor() const { return false; }

  // Hands an address to the device's handler for addresses; recorded for tools and tests.
  void OpenURL(const std::string& url);
  const std::vector<std::string>& OpenedUrls() const { return mOpenedUrls; }
  void Quit() { mRuntime->Quit(); }

 private:
  Application(const ApplicationOptions& options, Package package, DataFolder dataFolder,
              std::shared_ptr<Platform> platform, std::unique_ptr<AudioOutput> audio);

  bool mDevelopmentBuild;
  std::string mStreamingAssetsPath;
  Package mPackage;
  DataFolder mDataFolder;
  std::shared_ptr<Platform> mPlatform;
  std::shared_ptr<Platform> mPreviousPlatform;
  std::unique_ptr<AudioOutput> mAudio;  // outlives the scene, whose sources play on it
  std::unique_ptr<Runtime> mRuntime;
  std::unique_ptr<WebClient> mWebClient;  // goes before the runtime: it posts to its queue
  std::shared_ptr<StoredSettings> mSettings;
  std::vector<std::string> mOpenedUrls;
};

}  // namespace Engine
