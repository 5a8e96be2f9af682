/*
 * Plays a clip through a voice that is made only when Play first needs one. The settings live in
 * the source and are copied to the voice on Play, and the setters for loop and volume also pass
 * changes to a voice that exists. Voice() picks the current output and attaches the clip's buffer;
 * the other playback calls do nothing or report a stopped source when there is no voice.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_registry.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/detail/audio_voice.h"
#include "engine/core/console.h"

ENGINE_REGISTER(Engine::AudioSource, "Engine.AudioSource", Engine, .Base<Engine::Component>())
ENGINE_FIELDS(Engine::AudioSource)

namespace Engine {

// The copy gets no voice and starts from frame 0, even if the other source is playing.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      mClip(other.mClip),
      mPlayOnAwake(other.mPlayOnAwake),
      mLoop(other.mLoop),
      mVolume(other.mVolume) {}

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves its playback alone. A new one also clears the start frame,
  // which was a place in the old clip.
  if (clip == mClip) return;
  Stop();
  mClip = std::move(clip);
  mStartFrame = 0;
}

void AudioSource::SetLoop(bool loop) {
  mLoop = loop;
  if (mVoice) mVoice->SetLooping(loop);
}

void AudioSource::SetVolume(float volume) {
  if (std::isnan(volume)) {
    Console::LogWarning("AudioSource.SetVolume: the volume is not a number; kept " +
                        std::to_string(mVolume));
    return;
  }
  mVolume = std::clamp(volume, 0.0f, 1.0f);
  if (mVoice) mVoice->SetGain(mVolume);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Console::LogWarning("AudioSource.Play: a source that is disabled or inactive cannot play");
    return;
  }
  AudioVoice* voice = Voice();
  if (!voice) return;
  voice->SetLooping(mLoop);
  voice->SetGain(mVolume);
  // The start frame is used once and then goes back to 0. It is taken only after a voice was
  // found, so a Play that could not sound keeps it.
  voice->Play(std::exchange(mStartFrame, 0));
}

void AudioSource::Pause() {
  if (mVoice && mVoice->GetState() == AudioVoice::State::Playing) mVoice->Pause();
}

void AudioSource::Resume() {
  if (mVoice) mVoice->Resume();
}

void AudioSource::Stop() {
  if (mVoice) mVoice->Stop();
}

bool AudioSource::IsPlaying() const {
  return mVoice && mVoice->GetState() == AudioVoice::State::Playing;
}

bool AudioSource::IsPaused() const {
  return mVoice && mVoice->GetState() == AudioVoice::State::Paused;
}

double AudioSource::GetTime() const {
  if (!mClip || mClip->GetFrequency() == 0 || !mVoice) return 0.0;
  return static_cast<double>(mVoice->Frame()) / mClip->GetFrequency();
}

void AudioSource::SetTime(double seconds) {
  if (!mClip || mClip->GetSamples() == 0 || std::isnan(seconds)) return;
  // At 44100 Hz, 1.5 s is frame 66150, but a clip of 44100 frames holds it to 44099. The limit of
  // 9.0e15 keeps the cast to an integer defined for huge or infinite times.
  const double frames = std::floor(std::max(seconds, 0.0) * mClip->GetFrequency());
  const std::uint64_t frame =
      std::min(static_cast<std::uint64_t>(std::min(frames, 9.0e15)), mClip->GetSamples() - 1);
  if (mVoice && mVoice->GetState() != AudioVoice::State::Stopped) {
    mVoice->Seek(frame);
  } else {
    mStartFrame = frame;
  }
}

void AudioSource::Fields(RecordFields<AudioSource>& fields) {
  fields.Field("clip", &AudioSource::mClip)
      .Field("playOnAwake", &AudioSource::mPlayOnAwake)
      .Field("loop", &AudioSource::mLoop)
      .Field("volume", &AudioSource::mVolume);
}

void AudioSource::OnEnable() {
  // Loaded fields are written straight to mVolume, past the checks in SetVolume, so they are
  // brought into range here: 3 becomes 1, and so does a value that is not a number.
  mVolume = std::isnan(mVolume) ? 1.0f : std::clamp(mVolume, 0.0f, 1.0f);
  if (mPlayOnAwake && mClip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  mVoice.reset();
}

AudioVoice* AudioSource::Voice() {
  AudioOutput* output = AudioOutput::Current();
  if (!output || !mClip) return nullptr;
  // A voice cannot move between contexts, so one made on an earlier output is replaced.
  if (mVoice && mVoice->Context() != output->Context()) mVoice.reset();
  if (!mVoice) mVoice = AudioVoice::Create(output->Context());
  if (!mVoice) return nullptr;
  std::shared_ptr<AudioBuffer> buffer = mClip->BufferOn(*output);
  if (!buffer) return nullptr;
  // Play may be called again with the same buffer, which then needs no new attachment.
  if (mVoice->Buffer() != buffer) mVoice->Attach(std::move(buffer));
  return mVoice.get();
}

}  // namespace Engine
