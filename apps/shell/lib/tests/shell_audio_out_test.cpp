// The shell's --audio-out on a packed game whose script starts music, then a sound 20 frames
// later, turns the music off for 20 frames and on again, and quits. The wave file is read back
// and checked against the clips sample by sample, relative to where the music starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "apps/shell/lib/exit_code.h"
#include "apps/shell/lib/shell_command_line.h"
#include "engine/testing/sound_files.h"
#include "engine/testing/temp_folder.h"
#include "tools/packlib/package_builder.h"

namespace ShellTest {
namespace {

namespace fs = std::filesystem;
using Engine::Testing::Sound;
using Engine::Testing::Tone;

constexpr int kRate = 44100;
constexpr int kFps = 30;
constexpr std::size_t kFrame = kRate / kFps;  // samples of one frame

// Frames counted by the script from the one where both clips are loaded.
constexpr const char* kScript = R"(
local AppEntry = {}
local frame, start = 0, nil
local music, beep

local function Step()
  frame = frame + 1
  if frame == 1 then
    music = Framework.ResManager.LoadAsset("audio/test_music", Framework.ResType.AudioClip, nil)
    beep = Framework.ResManager.LoadAsset("audio/test_beep", Framework.ResType.AudioClip, nil)
  end
  if start == nil and music.Done and beep.Done then start = frame end
  if start == nil then return end
  local t = frame - start
  if t == 0 then Framework.AudioManager.PlayMusic("audio/test_music") end
  if t == 20 then Framework.AudioManager.PlaySound2D("audio/test_beep") end
  if t == 40 then Framework.AudioManager.EnableMusic = false end
  if t == 60 then Framework.AudioManager.EnableMusic = true end
  if t == 80 then Framework.AppEntry.Quit() end
end

function AppEntry.Startup() Framework.AppEntry.RegisterUpdate(Step) end
function AppEntry.Destroy()
  music:Release()
  beep:Release()
end
return AppEntry
)";

class ShellAudioOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path source = temp / "source";
    fs::create_directories(source);
    for (const char* part : {"boot", "config", "assets"}) {
      fs::copy(fs::path(SHELL_SOURCE_DIR) / "demo" / part, source / part,
               fs::copy_options::recursive);
    }
    fs::copy(fs::path(SHELL_SOURCE_DIR) / "demo/bundles.json", source / "bundles.json");
    fs::copy(fs::path(SHELL_SOURCE_DIR) / "demo/version.txt", source / "version.txt");
    Engine::Testing::WriteFile(source / "config/app_config.txt",
                               R"({"AppId": "audio-test", "ShowPolicy": false})");
    Engine::Testing::WriteFile(source / "scripts/FrameworkHotfix/AppEntry.lua", kScript);
    Engine::Testing::WriteFile(source / "assets/audio/test_music.audio",
                               Engine::Testing::Encode(music, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    Engine::Testing::WriteFile(source / "assets/audio/test_beep.audio",
                               Engine::Testing::Encode(beep, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    Engine::Testing::WriteFile(temp / "phone.json", R"({"platform": "Android",
      "app": {"packageName": "com.tessarine.audiotest", "version": "1.0.0", "versionCode": 1},
      "files": ["/storage/emulated/0/Android/obb/com.tessarine.audiotest/main.1.com.tessarine.audiotest.obb"],
      "methods": [{"class": "activity", "method": "CheckStoragePermission", "answer": true}]})");
    Pack::BuildOptions options;
    options.source = source;
    options.out = temp / "package";
    const Pack::BuildResult built = Pack::PackageBuilder::Build(options);
    ASSERT_TRUE(built.Ok()) << built.problems.front();
  }

  int Run(const fs::path& wave) {
    return Shell::ShellCommandLine::Run(
        {"--package", (temp / "package").string(), "--data", (temp / "data").string(), "--device",
         (temp / "phone.json").string(), "--dev", "--frames", "600", "--fps", std::to_string(kFps),
         "--until-quit", "--audio-out", wave.string()},
        out, err);
  }

  Engine::Testing::TempFolder temp;
  Sound music = Tone(1, kRate, kRate, 330, 0.3).WithFirstSample(4000);  // 1 s, loops
  Sound beep = Tone(2, kRate, kRate / 4, 880, 0.3);                     // 0.25 s
  std::ostringstream out;
  std::ostringstream err;
};

// Every sample of [from, to) against `expected(frame, channel)`.
template <class F>
void ExpectWindow(const Sound& wave, std::size_t from, std::size_t to, F expected,
                  const char* what) {
  ASSERT_LE(to, wave.Frames()) << what;
  for (std::size_t i = from; i < to; ++i) {
    for (int c = 0; c < 2; ++c) {
      ASSERT_NEAR(wave.At(i, c), expected(i, c), 2.0)
          << what << ": frame " << i << " channel " << c;
    }
  }
}

// The first sample frame that is not silent.
std::size_t Onset(const Sound& wave) {
  std::size_t m = 0;
  while (m < wave.Frames() && wave.samples[2 * m] == 0 && wave.samples[2 * m + 1] == 0) ++m;
  return m;
}

double Rms(const Sound& wave, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from * 2; i < to * 2; ++i) sum += double(wave.samples[i]) * wave.samples[i];
  return std::sqrt(sum / double((to - from) * 2));
}

TEST_F(ShellAudioOutTest, TheWaveFileHoldsWhatThePlayerWouldHaveHeardSampleBySample) {
  const fs::path wavePath = temp / "run.wav";
  ASSERT_EQ(Run(wavePath), Shell::kExitOk) << err.str() << out.str();
  EXPECT_NE(out.str().find("shell: wrote the sound of the run to"), std::string::npos);
  const Sound wave = Engine::Testing::ReadSound(wavePath);
  ASSERT_EQ(wave.channels, 2);
  ASSERT_EQ(wave.rate, kRate);

  // Silence until the music starts, which is on a frame's first sample.
  const std::size_t m = Onset(wave);
  ASSERT_LT(m, wave.Frames()) << "nothing sounds";
  EXPECT_GT(m, 0u);
  EXPECT_EQ(m % kFrame, 0u) << "the music starts inside a frame";
  ASSERT_GE(wave.Frames(), m + 79 * kFrame);

  const auto musicAt = [&](std::size_t i, int) {
    return double(music.At((i - m) % music.Frames(), 0));
  };
  const std::size_t s = m + 20 * kFrame;  // the sound, 20 frames after the music
  const std::size_t beepEnd = s + beep.Frames();
  ExpectWindow(wave, m, s, musicAt, "music alone");
  ExpectWindow(
      wave, s, beepEnd, [&](std::size_t i, int c) { return musicAt(i, c) + beep.At(i - s, c); },
      "music and sound");
  ExpectWindow(wave, beepEnd, m + 39 * kFrame, musicAt, "music after the sound");
  ExpectWindow(
      wave, m + 41 * kFrame, m + 59 * kFrame, [](std::size_t, int) { return 0.0; },
      "music disabled");
  ExpectWindow(wave, m + 61 * kFrame, m + 79 * kFrame, musicAt, "music enabled, not restarted");

  // The same in energy: about 0.3 of full scale as RMS of a sine, where each should sound.
  const double tone = 0.3 * 32767 / std::sqrt(2.0);
  EXPECT_NEAR(Rms(wave, m, s), tone, tone * 0.05);
  EXPECT_GT(Rms(wave, s, beepEnd), tone * 1.2);
  EXPECT_EQ(Rms(wave, m + 41 * kFrame, m + 59 * kFrame), 0.0);
  EXPECT_EQ(Rms(wave, 0, m), 0.0);
}

// How many frames the boot takes may vary with the workers; from the music on, the script's
// frames give the same sound to the sample.
TEST_F(ShellAudioOutTest, TheSameScriptWritesTheSameSound) {
  ASSERT_EQ(Run(temp / "a.wav"), Shell::kExitOk) << err.str();
  fs::remove_all(temp / "data");
  ASSERT_EQ(Run(temp / "b.wav"), Shell::kExitOk) << err.str();
  const Sound a = Engine::Testing::ReadSound(temp / "a.wav");
  const Sound b = Engine::Testing::ReadSound(temp / "b.wav");
  const std::size_t ma = Onset(a);
  const std::size_t mb = Onset(b);
  ASSERT_EQ(a.Frames() - ma, b.Frames() - mb);
  EXPECT_TRUE(std::equal(a.samples.begin() + 2 * ma, a.samples.end(), b.samples.begin() + 2 * mb));
}

TEST_F(ShellAudioOutTest, AWaveFileThatCannotBeWrittenStopsTheRunAtStart) {
  EXPECT_EQ(Run(temp / "no/such/folder/run.wav"), Shell::kExitProblems);
  EXPECT_NE(err.str().find("cannot start the app"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(temp / "no/such/folder/run.wav"));
}

}  // namespace
}  // namespace ShellTest
