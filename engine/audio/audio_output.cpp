// The open outputs form a stack, so that Current() is the newest one still open. A loopback
// output mixes in float, with no dither and no limiter, and the samples are rounded to 16 bits
// here: silence stays exactly zero and a clip played at full volume comes out unchanged.
#include "engine/audio/audio_output.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "engine/audio/detail/audio_context.h"
#include "engine/core/console.h"

namespace Engine {
namespace {

// The most frames mixed in one pass; with 2 channels the two work buffers hold 8192 values each.
constexpr std::uint64_t kMixFrames = 4096;

std::vector<AudioOutput*>& OpenOutputs() {
  static std::vector<AudioOutput*> sOutputs;
  return sOutputs;
}

// Takes the place of ALSA's default handler, which prints to stderr.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// A machine without sound hardware makes ALSA and OpenAL print their own lines for the failed
// probe; the output says it once, in its own words. A log level set by the user is kept.
void QuietenDeviceProbe() {
  static std::once_flag sOnce;
  std::call_once(sOnce, [] {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    snd_lib_error_set_handler(&IgnoreAlsaError);
  });
}

// Builds the key and value pairs that alcCreateContext reads up to a closing 0. All the voices are
// asked for as stereo, because AudioBuffer uploads mono clips as stereo too. A loopback device has
// no format of its own, so it must be given one, and float stereo has to match what Mix reads into
// mMixed. The sample rate is passed for loopback only; a real device keeps its own.
std::vector<ALCint> ContextAttributes(std::uint32_t sampleRate, bool loopback) {
  std::vector<ALCint> attributes{
      ALC_HRTF_SOFT, ALC_FALSE, ALC_MONO_SOURCES, 0, ALC_STEREO_SOURCES, AudioOutput::kMaxVoices};
  if (loopback) {
    attributes.insert(attributes.end(),
                      {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                       ALC_FLOAT_SOFT, ALC_FREQUENCY, static_cast<ALCint>(sampleRate)});
  }
  attributes.push_back(0);
  return attributes;
}

// Takes over the device: it is closed here if no context can be made, and otherwise by the
// output's destructor.
std::shared_ptr<AudioContext> MakeContext(ALCdevice* device, std::uint32_t sampleRate,
                                          bool loopback) {
  const std::vector<ALCint> attributes = ContextAttributes(sampleRate, loopback);
  ALCcontext* context = alcCreateContext(device, attributes.data());
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  alcMakeContextCurrent(context);
  return std::make_shared<AudioContext>(AudioContext{device, context, true});
}

std::shared_ptr<AudioContext> OpenDevice(std::uint32_t sampleRate) {
  QuietenDeviceProbe();
  ALCdevice* device = alcOpenDevice(nullptr);
  return device ? MakeContext(device, sampleRate, false) : nullptr;
}

// Loopback is an OpenAL Soft extension, so its entry point is looked up at run time and may be
// absent.
std::shared_ptr<AudioContext> OpenLoopback(std::uint32_t sampleRate) {
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  if (!open) return nullptr;
  ALCdevice* device = open(nullptr);
  return device ? MakeContext(device, sampleRate, true) : nullptr;
}

std::int16_t ToSample(float value) {
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

// Tries the device first if one is asked for, then starts the wave file, then opens a loopback
// device if there is still no context. That last step serves the silent and wave-file modes as
// well as a device that failed to open.
IoResult<std::unique_ptr<AudioOutput>> AudioOutput::Open(const AudioOutputOptions& options) {
  AudioOutputMode mode = options.mode;
  std::shared_ptr<AudioContext> context;
  if (mode == AudioOutputMode::Device) {
    context = OpenDevice(options.sampleRate);
    if (!context) {
      Console::LogWarning(
          "audio: no sound device could be opened; the game plays on a silent output");
      mode = AudioOutputMode::Silent;
    }
  }
  std::optional<WaveFileWriter> wave;
  if (mode == AudioOutputMode::WaveFile) {
    IoResult<WaveFileWriter> file =
        WaveFileWriter::Create(options.waveFile, kChannels, options.sampleRate);
    // No context has been opened yet in this mode, so returning here leaves no device behind.
    if (!file) return file.Error();
    wave.emplace(std::move(*file));
  }
  if (!context) context = OpenLoopback(options.sampleRate);
  if (!context) {
    return IoError(IoErrc::Failed, "OpenAL offers no loopback device to mix on");
  }
  return std::unique_ptr<AudioOutput>(
      new AudioOutput(mode, options.sampleRate, std::move(context), std::move(wave)));
}

AudioOutput::AudioOutput(AudioOutputMode mode, std::uint32_t sampleRate,
                         std::shared_ptr<AudioContext> context, std::optional<WaveFileWriter> wave)
    : mMode(mode),
      mSampleRate(sampleRate),
      mContext(std::move(context)),
      mWave(std::move(wave)),
      mMixed(kMixFrames * kChannels),
      mSamples(kMixFrames * kChannels) {
  OpenOutputs().push_back(this);
}

// The order matters. Leaving the stack first makes Current() give the next output, and clearing
// the open flag makes the voices and buffers that share this context skip their OpenAL calls from
// now on. A context must not be current when it is destroyed, so the next output's context, or
// none, takes its place. The device closes last, because it cannot close while it still has a
// context.
AudioOutput::~AudioOutput() {
  std::erase(OpenOutputs(), this);
  mContext->open = false;
  if (alcGetCurrentContext() == mContext->context) {
    AudioOutput* next = Current();
    alcMakeContextCurrent(next ? next->mContext->context : nullptr);
  }
  alcDestroyContext(mContext->context);
  alcCloseDevice(mContext->device);
}

AudioOutput* AudioOutput::Current() {
  const std::vector<AudioOutput*>& outputs = OpenOutputs();
  return outputs.empty() ? nullptr : outputs.back();
}

void AudioOutput::RenderUntil(double seconds) {
  // Written as a negation so that a time that is not a number is turned away too.
  if (mMode == AudioOutputMode::Device || !(seconds > 0)) return;
  // The target counts from the start of the output, so rounding does not add up over frames. At
  // 44100 Hz, 0.5 s gives 22050; a later call with 0.75 s gives 33075 and mixes the 11025 frames
  // between. An earlier time mixes nothing.
  const auto target = static_cast<std::uint64_t>(std::llround(seconds * mSampleRate));
  if (target > mRendered) Mix(target - mRendered);
}

// Mixes in pieces that fit the work buffers: 10000 frames go as 4096, 4096 and 1808.
void AudioOutput::Mix(std::uint64_t frames) {
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
      alcGetProcAddress(mContext->device, "alcRenderSamplesSOFT"));
  while (frames > 0) {
    const std::uint64_t chunk = std::min(frames, kMixFrames);
    render(mContext->device, mMixed.data(), static_cast<ALCsizei>(chunk));
    frames -= chunk;
    mRendered += chunk;
    // The render above has already moved the voices on, so a silent output keeps time without
    // converting samples.
    if (!mWave) continue;
    const std::size_t count = chunk * kChannels;
    std::transform(mMixed.begin(), mMixed.begin() + static_cast<std::ptrdiff_t>(count),
                   mSamples.begin(), &ToSample);
    // A failed write drops the writer but not the loop, so the sounds still advance; the error is
    // kept for Finish.
    if (IoResult<void> written = mWave->Write(std::span(mSamples.data(), count)); !written) {
      Console::LogError("audio: the wave file stops here: " + written.Error().Message());
      mWaveError = written.Error();
      mWave.reset();
    }
  }
}

IoResult<void> AudioOutput::Finish() {
  if (mWaveError) return *mWaveError;
  if (!mWave) return {};
  IoResult<void> committed = mWave->Commit();
  mWave.reset();
  return committed;
}

}  // namespace Engine
