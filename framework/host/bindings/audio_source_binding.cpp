#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

using Engine::AudioSource;

void BindAudioSource(Bindings& bindings) {
  bindings.Class<Engine::AudioClip>()
      .Property("length", &Engine::AudioClip::GetLength)
      .Property("channels",
                [](const Engine::AudioClip& self) {
                  return static_cast<std::int64_t>(self.GetChannels());
                })
      .Property("frequency", [](const Engine::AudioClip& self) {
        return static_cast<std::int64_t>(self.GetFrequency());
      });
  bindings.Class<AudioSource>()
      .Property("clip", &AudioSource::GetClip, &AudioSource::SetClip)
      .Property("playOnAwake", &AudioSource::GetPlayOnAwake, &AudioSource::SetPlayOnAwake)
      .Property("loop", &AudioSource::GetLoop, &AudioSource::SetLoop)
      .Property("volume", &AudioSource::GetVolume, &AudioSource::SetVolume)
      .Property("time", &AudioSource::GetTime, &AudioSource::SetTime)
      .Property("isPlaying", &AudioSource::IsPlaying)
      .Method("Play", &AudioSource::Play)
      .Method("Pause", &AudioSource::Pause)
      .Method("Resume", &AudioSource::Resume)
      .Method("Stop", &AudioSource::Stop);
}

}  // namespace Framework::HostBindings
