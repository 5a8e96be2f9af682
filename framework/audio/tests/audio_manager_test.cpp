/*
 * Checks how the audio manager plays, times, releases and stores the volume of sounds and music,
 * on an AudioWorld whose frames last 100 ms each. The manager is static, so each test builds its
 * own world first, and the world resets the framework on its way in and out. Clips arrive some
 * frames after the play call, so a test that reads a source or a duration first runs frames until
 * loading is over.
 */
#include "framework/audio/audio_manager.h"

#include <gtest/gtest.h>

#include "audio_world.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/transform.h"
#include "framework/services/local_storage.h"
#include "framework/services/tick_manager.h"

namespace AudioTest {
namespace {

using Framework::Audio;
using Framework::AudioManager;
using Framework::LocalStorage;

const std::map<std::string, std::string> kClips = {{"audio/long.audio", Wav(2.5)},
                                                   {"audio/short.audio", Wav(0.3)},
                                                   {"audio/music.audio", Wav(1.0)}};

// A sound that has already been released counts as not arrived, so waiting for one that is gone
// runs into the frame limit of RunUntil and fails there.
bool Arrived(std::uint32_t id) {
  auto sound = AudioManager::FindSound(id);
  return sound && !sound->Loading();
}

// The 2.5 s clip reports a duration of 2600, which is 100 ms more than its length. Frames add 100
// ms each, so the count reaches exactly 2600 with the sound still held, and the next frame, at
// 2700, releases it.
TEST(AudioManagerTest, ASoundOfTwoAndAHalfSecondsGoesInTheFirstUpdatePast2600Ms) {
  AudioWorld world(kClips);
  const std::uint32_t id = AudioManager::PlaySound2D("audio/long");
  ASSERT_TRUE(world.RunUntil([&] { return Arrived(id); }));
  // The shared pointer keeps the sound readable after the manager has let go of it, which the
  // checks at the end rely on.
  std::shared_ptr<Audio> sound = AudioManager::FindSound(id);
  EXPECT_EQ(sound->Duration(), 2600);
  EXPECT_TRUE(sound->Source()->IsPlaying());
  EXPECT_EQ(sound->GameObject()->GetName(), "audio/long");
  EXPECT_EQ(sound->GameObject()->GetTransform().Parent(),
            &AudioManager::GameObject()->GetTransform());
  while (AudioManager::FindSound(id) && sound->ElapsedTick() < 2600) world.Frame();
  ASSERT_EQ(sound->ElapsedTick(), 2600);  // counted since playback started, not yet past
  world.Frame();
  EXPECT_FALSE(AudioManager::FindSound(id));
  EXPECT_EQ(sound->Id(), 0u);  // back in the pool, its object kept deactivated for reuse
  EXPECT_FALSE(sound->GameObject()->IsActiveSelf());
}

// Neither call removes the sound at once: both sounds can still be found until the next update has
// run.
TEST(AudioManagerTest, PausedAndStoppedSoundsLeaveAtTheEndOfTheNextUpdate) {
  AudioWorld world(kClips);
  const std::uint32_t paused = AudioManager::PlaySound2D("audio/long");
  const std::uint32_t stopped = AudioManager::PlaySound2D("audio/long");
  ASSERT_TRUE(world.RunUntil([&] { return Arrived(paused) && Arrived(stopped); }));
  AudioManager::FindSound(paused)->Pause();
  EXPECT_FALSE(AudioManager::FindSound(paused)->Source()->IsPlaying());
  AudioManager::StopSound(stopped);
  // A second stop of the same id before the update must change nothing.
  AudioManager::StopSound(stopped);
  std::shared_ptr<Audio> stoppedSound = AudioManager::FindSound(stopped);
  // Taken before the frame, so that the last check can show that the releasing update still added
  // its 100 ms.
  const std::int64_t counted = stoppedSound->ElapsedTick();
  EXPECT_TRUE(stoppedSound->Source()->IsPlaying());  // until the update releases it
  world.Frame();
  EXPECT_FALSE(AudioManager::FindSound(paused));
  EXPECT_FALSE(AudioManager::FindSound(stopped));
  EXPECT_EQ(stoppedSound->ElapsedTick(), counted + 100);  // that update still checked it first
  EXPECT_TRUE(AudioManager::Sounds().empty());
  // Ids that belong to no sound are ignored by both calls.
  AudioManager::StopSound(999);
  AudioManager::ReleaseSound(999);
}

// Starts from NextSoundId instead of a fixed number, because the test depends only on the steps
// between ids. An id released early leaves a gap: after first + 1 is released, the next sound gets
// first + 2.
TEST(AudioManagerTest, SoundIdsCountUpAndAreNeverReused) {
  AudioWorld world(kClips);
  const std::uint32_t first = AudioManager::NextSoundId();
  EXPECT_EQ(AudioManager::PlaySound2D("audio/short"), first);
  EXPECT_EQ(AudioManager::PlaySound2D("audio/short"), first + 1);
  AudioManager::ReleaseSound(first + 1);
  EXPECT_EQ(AudioManager::PlaySound2D("audio/short"), first + 2);
  // Even with no sound left, the count goes on from first + 3 instead of starting over.
  ASSERT_TRUE(world.RunUntil([] { return AudioManager::Sounds().empty(); }));
  EXPECT_EQ(AudioManager::PlaySound3D("audio/short", {1, 2, 3}), first + 3);
  EXPECT_EQ(AudioManager::FindSound(first + 3)->GameObject()->GetTransform().LocalPosition(),
            glm::vec3(1, 2, 3));
  ASSERT_TRUE(world.RunUntil([&] { return Arrived(first + 3); }));
  EXPECT_TRUE(AudioManager::FindSound(first + 3)->Source()->IsPlaying());
}

// A failed load does not release the sound, so the caller has to stop it; the stop works although
// nothing ever played.
TEST(AudioManagerTest, AClipNameNobodyKnowsStaysLoadingUntilStopped) {
  AudioWorld world(kClips);
  const std::uint32_t id = AudioManager::PlaySound2D("audio/nowhere");
  for (int i = 0; i < 5; ++i) world.Frame();
  ASSERT_TRUE(AudioManager::FindSound(id));
  EXPECT_TRUE(AudioManager::FindSound(id)->Loading());
  AudioManager::StopSound(id);
  world.Frame();
  EXPECT_FALSE(AudioManager::FindSound(id));
}

// From 0.5, a change to 0.505 is only 0.005 and is dropped, both in memory and in the stored
// settings. A change to 0.52 is 0.02, so it is stored and reaches the playing source.
TEST(AudioManagerTest, AVolumeWithinOneHundredthIsIgnoredAndOthersAreStoredAndApplied) {
  AudioWorld world(kClips);
  AudioManager::PlayMusic("audio/music");
  ASSERT_TRUE(world.RunUntil([] { return !AudioManager::Music()->Loading(); }));
  AudioManager::SetMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(LocalStorage::GetFloat(AudioManager::KeyMusicVolume), 0.5f);
  AudioManager::SetMusicVolume(0.505f);
  EXPECT_FLOAT_EQ(AudioManager::MusicVolume(), 0.5f);
  EXPECT_FLOAT_EQ(LocalStorage::GetFloat(AudioManager::KeyMusicVolume), 0.5f);
  AudioManager::SetMusicVolume(0.52f);
  EXPECT_FLOAT_EQ(LocalStorage::GetFloat(AudioManager::KeyMusicVolume), 0.52f);
  EXPECT_FLOAT_EQ(AudioManager::Music()->Source()->GetVolume(), 0.52f);

  const std::uint32_t id = AudioManager::PlaySound2D("audio/long");
  ASSERT_TRUE(world.RunUntil([&] { return Arrived(id); }));
  AudioManager::SetSoundVolume(0.25f);
  EXPECT_FLOAT_EQ(AudioManager::FindSound(id)->Source()->GetVolume(), 0.25f);
  // Disabling sound silences the source that is already playing, not just later ones.
  AudioManager::SetEnableSound(false);
  // The default of 1 differs from the expected 0, so a key that was never written would fail here.
  EXPECT_EQ(LocalStorage::GetInt(AudioManager::KeyEnableSound, 1), 0);
  EXPECT_FLOAT_EQ(AudioManager::FindSound(id)->Source()->GetVolume(), 0.0f);
}

TEST(AudioManagerTest, MusicDisabledPlaysSilentlyAndIsHeardOnceEnabledWithoutARestart) {
  // The settings are written before the manager starts, so the values checked first can only have
  // come from storage.
  AudioWorld world(kClips, [] {
    LocalStorage::SetInt(AudioManager::KeyEnableMusic, 0);
    LocalStorage::SetFloat(AudioManager::KeyMusicVolume, 0.75f);
  });
  EXPECT_FALSE(AudioManager::EnableMusic());
  EXPECT_FLOAT_EQ(AudioManager::MusicVolume(), 0.75f);
  AudioManager::PlayMusic("audio/music");
  ASSERT_TRUE(world.RunUntil([] { return !AudioManager::Music()->Loading(); }));
  Engine::AudioSource* source = AudioManager::Music()->Source();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(source->GetLoop());
  EXPECT_FLOAT_EQ(source->GetVolume(), 0.0f);
  for (int i = 0; i < 3; ++i) world.Frame();
  // The playback position is what tells a source that went on from one that was restarted at 0
  // when music was enabled.
  const double before = source->GetTime();
  EXPECT_GT(before, 0.0);

  AudioManager::SetEnableMusic(true);
  EXPECT_EQ(LocalStorage::GetInt(AudioManager::KeyEnableMusic, 0), 1);
  EXPECT_FLOAT_EQ(source->GetVolume(), 0.75f);
  world.Frame();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_GT(source->GetTime(), before);  // went on where it was
  // Thirty frames are 3 s, three times the length of the clip, so a sound without looping would
  // have been released by now.
  for (int i = 0; i < 30; ++i) world.Frame();
  EXPECT_EQ(AudioManager::Music()->Id(), 1u);  // the music loops and is never released

  AudioManager::PauseMusic();
  EXPECT_TRUE(source->IsPaused());
  AudioManager::ResumeMusic();
  EXPECT_TRUE(source->IsPlaying());
  AudioManager::StopMusic();
  EXPECT_FALSE(AudioManager::Music());
  EXPECT_FALSE(source->IsPlaying());
}

// After Destroy a play call returns id 0, the value that stands for no sound, and music stays
// empty. The closing frame checks that the world's update steps still run with the manager gone.
TEST(AudioManagerTest, DestroyGivesEverythingBackAndLaterCallsAreIgnored) {
  AudioWorld world(kClips);
  AudioManager::PlayMusic("audio/music");
  AudioManager::PlaySound2D("audio/short");
  AudioManager::Destroy();
  EXPECT_FALSE(AudioManager::Music());
  EXPECT_TRUE(AudioManager::Sounds().empty());
  EXPECT_EQ(AudioManager::PlaySound2D("audio/short"), 0u);
  AudioManager::PlayMusic("audio/music");
  EXPECT_FALSE(AudioManager::Music());
  world.Frame();
}

}  // namespace
}  // namespace AudioTest
