#pragma once
// Where the sources' sound goes: the machine's sound device, or OpenAL Soft's loopback device
// mixed frame by frame, into nothing (silent) or into a WAV file (what the player would have
// heard, for tests and build servers). A device output that cannot open falls back to silent
// with one warning; nothing else changes for the game. While an output is open it is
// AudioOutput::Current(). Main thread only.
//
//   auto output = AudioOutput::Open({AudioOutputMode::WaveFile, "run.wav"});
//   ... each frame: output->RenderUntil(time.UnscaledTimeSinceStart());
//   output->Finish();
//
// The loopback outputs mix exactly the samples that the time given to RenderUntil has reached
// (rounded to the sample), so a run on fixed frame times gives the same file every time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/wave_file_writer.h"
#include "engine/io/io_result.h"

namespace Engine {

struct AudioContext;

enum class AudioOutputMode : std::uint8_t { Device, Silent, WaveFile };

struct AudioOutputOptions {
  AudioOutputMode mode = AudioOutputMode::Silent;
  std::filesystem::path waveFile;  // for WaveFile; its folder must exist
  std::uint32_t sampleRate = 44100;
};

class AudioOutput {
 public:
  static constexpr std::uint16_t kChannels = 2;
  // Voices that may sound at once.
  static constexpr int kMaxVoices = 1024;

  // Fails when the wave file cannot be started or OpenAL has no loopback device.
  static IoResult<std::unique_ptr<AudioOutput>> Open(const AudioOutputOptions& options);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // The output opened last that is still open, or null.
  static AudioOutput* Current();

  // The mode in effect: Silent after a device that did not open.
  AudioOutputMode Mode() const { return mMode; }
  std::uint32_t SampleRate() const { return mSampleRate; }
  const std::shared_ptr<AudioContext>& Context() const { return mContext; }

  // Loopback outputs mix up to `seconds` after the output opened; a device mixes by itself.
  void RenderUntil(double seconds);
  // Sample frames mixed so far by a loopback output.
  std::uint64_t RenderedFrames() const { return mRendered; }
  // A wave-file output completes its file; the error of the first write that failed, if one
  // did. The output mixes into nothing afterwards.
  IoResult<void> Finish();

 private:
  AudioOutput(AudioOutputMode mode, std::uint32_t sampleRate, std::shared_ptr<AudioContext> context,
              std::optional<WaveFileWriter> wave);
  void Mix(std::uint64_t frames);

  AudioOutputMode mMode;
  std::uint32_t mSampleRate;
  std::shared_ptr<AudioContext> mContext;
  std::optional<WaveFileWriter> mWave;
  std::optional<IoError> mWaveError;
  std::uint64_t mRendered = 0;
  std::vector<float> mMixed;
  std::vector<std::int16_t> mSamples;
};

}  // namespace Engine
