#include "framework/audio/audio_manager.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector3.h"

namespace Framework::HostBindings {

void BindAudioManager(Bindings& bindings) {
  bindings.Class<AudioManager>()
      .StaticMethod("PlayMusic", &AudioManager::PlayMusic, {"resName"})
      .StaticMethod("StopMusic", &AudioManager::StopMusic)
      .StaticMethod("PauseMusic", &AudioManager::PauseMusic)
      .StaticMethod("ResumeMusic", &AudioManager::ResumeMusic)
      .StaticMethod("PlaySound2D", &AudioManager::PlaySound2D, {"resName"})
      .StaticMethod("PlaySound3D",
                    [](std::string_view resName, const Vector3& pos) {
                      return AudioManager::PlaySound3D(resName, pos.ToGlm());
                    },
                    {"resName", "pos"})
      .StaticMethod("StopSound", &AudioManager::StopSound, {"id"})
      .StaticProperty("EnableMusic", &AudioManager::EnableMusic, &AudioManager::SetEnableMusic)
      .StaticProperty("EnableSound", &AudioManager::EnableSound, &AudioManager::SetEnableSound)
      .StaticProperty("MusicVolume", &AudioManager::MusicVolume, &AudioManager::SetMusicVolume)
      .StaticProperty("SoundVolume", &AudioManager::SoundVolume, &AudioManager::SetSoundVolume)
      .StaticProperty("FinalMusicVolume", &AudioManager::FinalMusicVolume)
      .StaticProperty("FinalSoundVolume", &AudioManager::FinalSoundVolume);
}

}  // namespace Framework::HostBindings
