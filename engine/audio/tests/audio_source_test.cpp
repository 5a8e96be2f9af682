// Sources mixed through the loopback into a wave file, read back and compared sample by sample:
// what a source plays comes out unchanged, from the exact sample where the time it started.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_test_support.h"
#include "engine/assets/object_template.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/scene/scene_object.h"

namespace AudioTest {
namespace {

using Engine::AudioClip;
using Engine::AudioOutput;
using Engine::AudioOutputMode;
using Engine::AudioSource;
using Engine::Testing::Sound;
using Engine::Testing::Tone;

// The output and the clips compared sample by sample share this rate, so no resampling comes
// between them.
constexpr std::uint32_t kRate = 44100;

std::shared_ptr<AudioClip> ClipOf(const Sound& sound) {
  return AudioClip::Create(sound.channels, sound.rate, sound.samples);
}

// Gives each test an output that mixes into a wave file and one source on a scene object. Time
// moves only when a test calls MixTo, so an action lands on an exact frame: whatever is called
// after MixTo(1000) takes effect from frame 1000.
class AudioSourceTest : public AudioFixture {
 protected:
  // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
  // used in a constructor.
  AudioSourceTest() {
    auto output = AudioOutput::Open({AudioOutputMode::WaveFile, mWave, kRate});
    EXPECT_TRUE(output.Ok());
    if (output) mOutput = std::move(*output);
    mObject = Engine::SceneObject::Create("speaker");
    mSource = mObject->AddComponent<AudioSource>();
  }

  // Mixes up to `frames` sample frames since the output opened.
  void MixTo(std::uint64_t frames) { mOutput->RenderUntil(static_cast<double>(frames) / kRate); }

  // The output must be finished before the file is read: it does not exist under its name until
  // then.
  Sound Finish() {
    EXPECT_TRUE(mOutput->Finish().Ok());
    return Engine::Testing::ReadSound(mWave);
  }

  // mFolder belongs to the base class and so exists by the time this path is built from it. The
  // members below are destroyed in reverse, the source and object references before the output.
  std::filesystem::path mWave = mFolder / "out.wav";
  std::unique_ptr<AudioOutput> mOutput;
  std::shared_ptr<Engine::SceneObject> mObject;
  std::shared_ptr<AudioSource> mSource;
};

// Each output sample against what should sound at that frame: frame `at` of `sound` on both
// sides (a mono sound on both, a stereo one channel by channel), times `gain`.
void ExpectPlays(const Sound& out, std::size_t from, std::size_t to, const Sound& sound,
                 std::size_t at, double gain, bool loop = false) {
  for (std::size_t frame = from; frame < to; ++frame) {
    std::size_t index = at + frame - from;
    // With `from` 800, `at` 500 and a clip of 2000 frames, output frame 2300 gives index 2000,
    // which wraps to 0.
    if (loop) index %= sound.Frames();
    for (int c = 0; c < 2; ++c) {
      const double wanted = gain * sound.At(index, sound.channels == 1 ? 0 : c);
      // The margin covers rounding to 16 bits after the gain; a shift by one frame would exceed it
      // along most of a tone.
      ASSERT_NEAR(out.At(frame, c), wanted, 1.5) << "frame " << frame << " channel " << c;
    }
  }
}

// Frames are turned into interleaved stereo samples, so frame 1000 begins at sample 2000. Silence
// is exact, with no margin.
void ExpectSilent(const Sound& out, std::size_t from, std::size_t to) {
  for (std::size_t i = from * 2; i < to * 2; ++i) ASSERT_EQ(out.samples[i], 0) << "sample " << i;
}

// The clip starts at frame 1000, not 0, so that the silence before it is checked as well. Its 4410
// frames then end at 5410, and the rest up to 10000 must be silent again.
TEST_F(AudioSourceTest, AClipComesOutUnchangedFromTheSampleItStarts) {
  const Sound stereo = Tone(2, kRate, 4410, 440, 0.5);
  mSource->SetClip(ClipOf(stereo));
  MixTo(1000);
  mSource->Play();
  EXPECT_TRUE(mSource->IsPlaying());
  MixTo(10000);
  EXPECT_FALSE(mSource->IsPlaying());  // 4410 frames played out
  const Sound out = Finish();
  ASSERT_EQ(out.channels, 2);
  ASSERT_EQ(out.rate, static_cast<int>(kRate));
  ASSERT_EQ(out.Frames(), 10000u);
  ExpectSilent(out, 0, 1000);
  ExpectPlays(out, 1000, 5410, stereo, 0, 1.0);
  ExpectSilent(out, 5410, 10000);
}

// One clip of 2000 frames is taken through each control in turn, and the ranges at the end follow
// the same timeline. The pause from 500 to 800 must not move the clip on, so frame 800 continues
// at clip frame 500.
TEST_F(AudioSourceTest, VolumePauseResumeLoopAndStopShapeWhatSounds) {
  const Sound mono = Tone(1, kRate, 2000, 1000, 0.8);
  mSource->SetClip(ClipOf(mono));
  mSource->SetVolume(0.5f);
  mSource->Play();
  MixTo(500);
  mSource->Pause();
  EXPECT_TRUE(mSource->IsPaused());
  EXPECT_DOUBLE_EQ(mSource->GetTime(), 500.0 / kRate);
  MixTo(800);
  mSource->Resume();
  // Looping is switched on while the clip is already under way, and must still apply when it
  // reaches its end.
  mSource->SetLoop(true);
  MixTo(4000);  // 500 + 3200 frames played: the clip wrapped once
  EXPECT_TRUE(mSource->IsPlaying());
  mSource->Stop();
  EXPECT_DOUBLE_EQ(mSource->GetTime(), 0.0);
  mSource->SetTime(1000.0 / kRate);  // where the next Play starts
  // Setting the time of a stopped source must not start it: 4000 to 4500 is checked as silence.
  MixTo(4500);
  mSource->SetVolume(1.0f);
  mSource->SetLoop(false);
  mSource->Play();
  MixTo(5500);
  const Sound out = Finish();
  ExpectPlays(out, 0, 500, mono, 0, 0.5);
  ExpectSilent(out, 500, 800);
  ExpectPlays(out, 800, 4000, mono, 500, 0.5, true);
  ExpectSilent(out, 4000, 4500);
  // From clip frame 1000 there are 1000 left, so the clip ends just where the mix does, at 5500.
  ExpectPlays(out, 4500, 5500, mono, 1000, 1.0);
}

TEST_F(AudioSourceTest, ManyVoicesMixAndADisabledSourceStops) {
  // Forty voices of amplitude 0.02 add up to 0.8, below full scale, so the sum is not clipped and
  // can be compared as one tone with gain 40.
  const Sound tone = Tone(1, kRate, 3000, 500, 0.02);
  std::vector<std::shared_ptr<AudioSource>> sources;
  for (int i = 0; i < 40; ++i) {
    sources.push_back(Engine::SceneObject::Create("voice")->AddComponent<AudioSource>());
    sources.back()->SetClip(ClipOf(tone));
    sources.back()->Play();
  }
  MixTo(1000);
  // Each clip has 2000 of its 3000 frames still to play, so the silence that follows comes from
  // disabling the sources and not from their clips running out.
  for (const auto& source : sources) source->SetEnabled(false);
  EXPECT_FALSE(sources.front()->IsPlaying());
  MixTo(2000);
  const Sound out = Finish();
  ExpectPlays(out, 0, 1000, tone, 0, 40.0);
  ExpectSilent(out, 1000, 2000);
}

// A voice holds the buffer it plays, so destroying the clip at frame 1000 must leave the remaining
// 2000 frames sounding. The second Play, at 3000, finds a destroyed clip and must add nothing.
TEST_F(AudioSourceTest, ADestroyedClipPlaysOutWhatItStartedAndThenNothing) {
  const Sound tone = Tone(2, kRate, 3000, 300, 0.5);
  auto clip = ClipOf(tone);
  mSource->SetClip(clip);
  mSource->Play();
  MixTo(1000);
  clip->Destroy();
  MixTo(3000);
  mSource->Play();
  MixTo(4000);
  const Sound out = Finish();
  ExpectPlays(out, 0, 3000, tone, 0, 1.0);
  ExpectSilent(out, 3000, 4000);
}

// The prefabs name their clip by its entry in the same bundle. Between them they cover the default
// of playing on awake, an explicit false, a volume out of range and a field of the wrong type.
TEST_F(AudioSourceTest, TemplatesDescribeSourcesAsFields) {
  const Sound tone = Tone(1, 8000, 800, 440, 0.5);
  auto bundle = OpenBundle(
      "speaker.bundle",
      {{"sfx/chime.audio", Engine::Testing::Encode(tone, SF_FORMAT_WAV | SF_FORMAT_PCM_16)},
       {"speaker.prefab", R"({"name": "speaker", "components": [{"$type": "Engine.AudioSource",
           "clip": "sfx/chime.audio", "loop": true, "volume": 0.25}]})"},
       {"loud.prefab", R"({"name": "loud", "components": [{"$type": "Engine.AudioSource",
           "clip": "sfx/chime.audio", "volume": 7, "playOnAwake": false}]})"},
       {"bad.prefab",
        R"({"name": "bad", "components": [{"$type": "Engine.AudioSource", "loop": "yes"}]})"}});
  auto speaker = bundle->LoadAsset<Engine::ObjectTemplate>("speaker.prefab")->Instantiate();
  auto source = speaker->GetComponent<AudioSource>();
  ASSERT_TRUE(source);
  ASSERT_TRUE(source->GetClip());
  EXPECT_EQ(source->GetClip()->GetName(), "sfx/chime.audio");
  EXPECT_TRUE(source->GetLoop());
  EXPECT_FLOAT_EQ(source->GetVolume(), 0.25f);
  EXPECT_TRUE(source->IsPlaying());  // plays on awake by default

  auto loud = bundle->LoadAsset<Engine::ObjectTemplate>("loud.prefab")->Instantiate();
  // The template asks for 7, and the source holds it to 1.
  EXPECT_FLOAT_EQ(loud->GetComponent<AudioSource>()->GetVolume(), 1.0f);
  EXPECT_FALSE(loud->GetComponent<AudioSource>()->IsPlaying());

  // One wrong field refuses the whole template, and the log gives the path to that field within
  // the JSON.
  EXPECT_FALSE(bundle->LoadAsset<Engine::ObjectTemplate>("bad.prefab"));
  EXPECT_TRUE(Logged("/components/0/loop: expected true or false"));
}

TEST(AudioOutputTest, AMachineWithoutASoundDeviceGetsASilentOutputAndOneLine) {
  // No backend at all: in its own process (as CTest runs each test), OpenAL reads this first.
  setenv("ALSOFT_DRIVERS", "none-here", 1);
  auto log = std::make_shared<Engine::CaptureSink>();
  Engine::Console::AddSink(log);
  auto output = AudioOutput::Open({AudioOutputMode::Device, {}, kRate});
  Engine::Console::RemoveSink(log);
  ASSERT_TRUE(output.Ok());
  // If OpenAL had already read its settings in this process, a real device may have opened, so the
  // silent output is checked only when there is one.
  if ((*output)->Mode() == AudioOutputMode::Silent) {
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Lines()[0].text,
              "audio: no sound device could be opened; the game plays on a silent output");
    (*output)->RenderUntil(0.5);
    // Half a second at 44100 Hz is 22050 frames, counted though nothing is heard.
    EXPECT_EQ((*output)->RenderedFrames(), kRate / 2);
  }
  EXPECT_EQ(AudioOutput::Current(), output->get());
}

TEST(AudioOutputTest, AWaveFileIsThereOnlyOnceFinished) {
  Engine::Testing::TempFolder folder("engine_audio");
  // The folders in this path do not exist, and that must show when the output opens, not after a
  // whole mix.
  EXPECT_FALSE(AudioOutput::Open({AudioOutputMode::WaveFile, folder / "no/such/out.wav"}).Ok());
  auto output = AudioOutput::Open({AudioOutputMode::WaveFile, folder / "out.wav", 22050});
  ASSERT_TRUE(output.Ok());
  (*output)->RenderUntil(1.0);
  EXPECT_FALSE(std::filesystem::exists(folder / "out.wav"));
  ASSERT_TRUE((*output)->Finish().Ok());
  const Engine::Testing::Sound out = Engine::Testing::ReadSound(folder / "out.wav");
  EXPECT_EQ(out.rate, 22050);
  EXPECT_EQ(out.Frames(), 22050u);
  // The header's 44 bytes and 22050 frames of two 16-bit samples make 88244 bytes.
  EXPECT_EQ(std::filesystem::file_size(folder / "out.wav"), 44u + 22050u * 4u);
}

}  // namespace
}  // namespace AudioTest
