/*
 * Wraps one OpenAL source, which plays one attached buffer at a time. A buffer must be attached
 * before Play has any effect. The voice shares its AudioContext with the output, and once that is
 * closed the calls do nothing and the state reads as stopped.
 */
#include "engine/audio/detail/audio_voice.h"

#include <AL/alext.h>

#include "engine/core/console.h"

namespace Engine {

std::unique_ptr<AudioVoice> AudioVoice::Create(std::shared_ptr<AudioContext> context) {
  if (!context->open) return nullptr;
  const ContextScope scope(*context);
  alGetError();
  ALuint id = 0;
  alGenSources(1, &id);
  // Sources are limited per context, so this can fail in normal play; the caller gets null.
  if (alGetError() != AL_NO_ERROR) {
    Console::LogWarning("audio: every voice of the output is in use; a source stays silent");
    return nullptr;
  }
  // Placing the source on the listener takes away distance and panning, and direct channels send
  // left and right straight to the matching outputs.
  alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcei(id, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  return std::unique_ptr<AudioVoice>(new AudioVoice(std::move(context), id));
}

AudioVoice::AudioVoice(std::shared_ptr<AudioContext> context, ALuint id)
    : mContext(std::move(context)), mId(id) {}

AudioVoice::~AudioVoice() {
  if (!mContext->open) return;
  const ContextScope scope(*mContext);
  alSourceStop(mId);
  // OpenAL will not delete a buffer that a source still holds, so it is detached before mBuffer is
  // released after this body.
  alSourcei(mId, AL_BUFFER, 0);
  alDeleteSources(1, &mId);
}

void AudioVoice::Attach(std::shared_ptr<AudioBuffer> buffer) {
  if (!mContext->open) return;
  const ContextScope scope(*mContext);
  // The buffer of a playing or paused source cannot be changed, so it stops first. The old buffer
  // is let go only after the source has the new one.
  alSourceStop(mId);
  alSourcei(mId, AL_BUFFER, buffer ? static_cast<ALint>(buffer->Id()) : 0);
  mBuffer = std::move(buffer);
}

void AudioVoice::Play(std::uint64_t frame) {
  if (!mContext->open || !mBuffer) return;
  const ContextScope scope(*mContext);
  // Without the stop, a paused source would go on from where it paused instead of from the start.
  alSourceStop(mId);
  alSourcePlay(mId);
  if (frame > 0) alSourcei(mId, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
}

void AudioVoice::Pause() {
  if (!mContext->open) return;
  const ContextScope scope(*mContext);
  alSourcePause(mId);
}

void AudioVoice::Resume() {
  // Playing a source that already plays would restart it, and a stopped one would start, so only a
  // paused one passes.
  if (!mContext->open || GetState() != State::Paused) return;
  const ContextScope scope(*mContext);
  alSourcePlay(mId);
}

void AudioVoice::Stop() {
  if (!mContext->open) return;
  const ContextScope scope(*mContext);
  alSourceStop(mId);
}

void AudioVoice::SetGain(float gain) {
  if (!mContext->open) return;
  const ContextScope scope(*mContext);
  alSourcef(mId, AL_GAIN, gain);
}

void AudioVoice::SetLooping(bool looping) {
  if (!mContext->open) return;
  const ContextScope scope(*mContext);
  alSourcei(mId, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

AudioVoice::State AudioVoice::GetState() const {
  if (!mContext->open) return State::Stopped;
  const ContextScope scope(*mContext);
  ALint state = AL_STOPPED;
  alGetSourcei(mId, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return State::Playing;
  if (state == AL_PAUSED) return State::Paused;
  // A source that has never played is in OpenAL's initial state, which counts as stopped here.
  return State::Stopped;
}

std::uint64_t AudioVoice::Frame() const {
  // GetState also reports stopped for a closed context, so this covers the open check.
  if (GetState() == State::Stopped) return 0;
  const ContextScope scope(*mContext);
  ALint offset = 0;
  alGetSourcei(mId, AL_SAMPLE_OFFSET, &offset);
  return offset < 0 ? 0 : static_cast<std::uint64_t>(offset);
}

void AudioVoice::Seek(std::uint64_t frame) {
  if (!mContext->open || !mBuffer) return;
  const ContextScope scope(*mContext);
  alSourcei(mId, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
}

}  // namespace Engine
