#pragma once
// A small game for the audio tests: a source folder of clips and effect templates packed by the
// pack tool, an application on the package (silent output), stored settings in a real file, and
// frames of a fixed length that run the framework's steps in the application root's order.
//
//   AudioTest::AudioWorld world({{"audio/hit.audio", Wav(0.5)}});
//   Framework::AudioManager::PlaySound2D("audio/hit");
//   world.Frame();

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/testing/sound_files.h"
#include "engine/testing/temp_folder.h"

namespace AudioTest {

// The length of every test frame.
constexpr double kFrameSeconds = 0.1;

// A mono 8 kHz tone of that many seconds, as a WAV file.
std::string Wav(double seconds);

class AudioWorld {
 public:
  // Assets by their path below assets/; `stored` runs on the stored settings before the
  // managers start.
  explicit AudioWorld(const std::map<std::string, std::string>& assets,
                      const std::function<void()>& stored = nullptr);
  ~AudioWorld();
  AudioWorld(const AudioWorld&) = delete;
  AudioWorld& operator=(const AudioWorld&) = delete;

  void Frame();
  // Frames until `done` holds, waiting for the workers between them; false after 200.
  bool RunUntil(const std::function<bool()>& done);

  Engine::Application& App() { return *mApp; }

 private:
  Engine::Testing::TempFolder mFolder{"framework_audio"};
  std::unique_ptr<Engine::Application> mApp;
};

}  // namespace AudioTest
