/*
 * Tones are encoded to sound files in memory, packed as bundle entries and loaded back as clips,
 * so the decoder is exercised through the asset path. Files that decode are compared with the tone
 * they came from, in layout, length and, where the format keeps them, samples. Files that don't
 * must give a null clip and a logged line that names the entry, the bundle and the reason.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <chrono>

#include "audio_test_support.h"
#include "engine/assets/asset_bundle_request.h"

namespace AudioTest {
namespace {

using Engine::AudioClip;
using Engine::Testing::Encode;
using Engine::Testing::Sound;
using Engine::Testing::Tone;

class AudioClipTest : public AudioFixture {};

// The cases differ in channels, rate and length, so a value taken from the wrong place shows. The
// Ogg tone, for one, has 66150 frames at 44100 Hz and must report 1.5 seconds.
TEST_F(AudioClipTest, EachFormatDecodesWholeWithTheStreamsOwnLayout) {
  struct Case {
    const char* name;
    int format;
    Sound sound;
    AudioClip::Encoding encoding;
    // Vorbis does not keep exact samples, so for it only the layout and length are compared.
    bool lossless;
  };
  const Case cases[] = {
      {"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, Tone(2, 22050, 11025, 440, 0.5),
       AudioClip::Encoding::Wav, true},
      {"wavex", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, Tone(1, 8000, 999, 300, 0.5),
       AudioClip::Encoding::Wav, true},
      {"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, Tone(1, 44100, 66150, 440, 0.5),
       AudioClip::Encoding::OggVorbis, false},
      {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, Tone(2, 48000, 4800, 1000, 0.25),
       AudioClip::Encoding::Flac, true},
  };
  for (const Case& c : cases) {
    auto bundle = OpenBundle(std::string(c.name) + ".bundle",
                             {{"sfx/clip.audio", Encode(c.sound, c.format)}});
    auto clip = bundle->LoadAsset<AudioClip>("sfx/clip.audio");
    ASSERT_TRUE(clip) << c.name;
    EXPECT_EQ(clip->GetEncoding(), c.encoding) << c.name;
    EXPECT_EQ(clip->GetChannels(), static_cast<std::uint32_t>(c.sound.channels)) << c.name;
    EXPECT_EQ(clip->GetFrequency(), static_cast<std::uint32_t>(c.sound.rate)) << c.name;
    EXPECT_EQ(clip->GetSamples(), c.sound.Frames()) << c.name;
    EXPECT_DOUBLE_EQ(clip->GetLength(), static_cast<double>(c.sound.Frames()) / c.sound.rate);
    if (c.lossless) {
      for (std::size_t i = 0; i < c.sound.samples.size(); ++i) {
        // One 16-bit step of difference is allowed for rounding in a conversion.
        ASSERT_NEAR(clip->GetData()[i], c.sound.samples[i], 1) << c.name << " sample " << i;
      }
    }
  }
}

TEST_F(AudioClipTest, ClipsDecodeOnTheWorkersToo) {
  auto bundle = OpenBundle(
      "async.bundle",
      {{"music.audio", Encode(Tone(2, 44100, 44100, 220, 0.5), SF_FORMAT_OGG | SF_FORMAT_VORBIS)}});
  auto request = bundle->LoadAssetAsync("music.audio");
  // Plays the part of the main loop until the request is done. The bound of 100 rounds lets a
  // request that never finishes fail at the assertion below instead of hanging the test.
  for (int frame = 0; frame < 100 && !request->IsDone(); ++frame) {
    mRuntime.GetMainThreadQueue().WaitForTask(std::chrono::seconds(5));
    mRuntime.Frame(1.0 / 60);
  }
  ASSERT_TRUE(request->Succeeded()) << request->GetError();
  EXPECT_DOUBLE_EQ(std::static_pointer_cast<AudioClip>(request->GetAsset())->GetLength(), 1.0);
}

std::string Ogg() {
  return Encode(Tone(1, 44100, 88200, 440, 0.5), SF_FORMAT_OGG | SF_FORMAT_VORBIS);
}

// Changes up to 360 bytes inside a page from the second half of the stream. "OggS" starts a page,
// and skipping 40 bytes leaves its 27-byte fixed header alone, so the page is still found but its
// checksum no longer fits.
std::string DamagedOgg() {
  std::string ogg = Ogg();
  const std::size_t page = ogg.find("OggS", ogg.size() / 2);
  for (std::size_t i = page + 40; i < page + 400 && i < ogg.size(); ++i) ogg[i] ^= 0x5a;
  return ogg;
}

TEST_F(AudioClipTest, WhatDoesNotDecodeIsRefusedNamingEntryAndBundle) {
  const std::string wav = Encode(Tone(1, 8000, 800, 440, 0.5), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  // The cases fail at different steps of Decode: the first two do not open, AIFF opens but is no
  // accepted container, three channels are too many, and the damaged and cut Ogg streams have no
  // usable frame count.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ID3\x03 not sound at all", "does not decode"},
      {wav.substr(0, 30), "does not decode"},
      {Encode(Tone(1, 8000, 800, 440, 0.5), SF_FORMAT_AIFF | SF_FORMAT_PCM_16),
       "not a WAV, Ogg Vorbis or FLAC file"},
      {Encode(Tone(3, 8000, 800, 440, 0.5), SF_FORMAT_WAV | SF_FORMAT_PCM_16),
       "3 channels; a clip is mono or stereo"},
      {DamagedOgg(), "no readable end"},
      {Ogg().substr(0, Ogg().size() * 2 / 3), "no readable end"},
  };
  for (const auto& [file, message] : cases) {
    // Without this, a line logged for an earlier case could satisfy the checks of this one.
    mLog->Clear();
    auto bundle = OpenBundle("bad.bundle", {{"bad.audio", file}});
    EXPECT_FALSE(bundle->LoadAsset<AudioClip>("bad.audio")) << message;
    EXPECT_TRUE(Logged("\"bad.audio\" in bundle bad.bundle")) << message;
    EXPECT_TRUE(Logged(message)) << message;
    // The next round writes and opens a bundle under the same name, so this one is let go first.
    bundle->Unload(true);
  }
}

}  // namespace
}  // namespace AudioTest
