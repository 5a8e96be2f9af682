/*
 * Hands the name to the audio manager and drops the returned id, so the sound simply plays out.
 */
#include "framework/audio/sfx_event.h"

#include "framework/audio/audio_manager.h"

ENGINE_REGISTER(Framework::SFXEvent, "Framework.SFXEvent", Framework, .Base<Engine::Component>())

namespace Framework {

void SFXEvent::PlaySound2D(std::string_view soundName) {
  AudioManager::PlaySound2D(soundName);
}

}  // namespace Framework
