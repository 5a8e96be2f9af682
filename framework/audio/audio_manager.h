#pragma once
// Plays one music track and any number of one-shot sounds, each an Audio from the reference
// pool under the manager's own scene object "Audio", which survives scene changes. Music and
// sounds each have a switch and a volume, kept in the stored settings; a disabled kind plays on
// at volume 0, so enabling it again makes it heard without a restart. Finished sounds are
// released at the end of each Update; sound ids count up from 1 and are never reused.
//
//   AudioManager::Init();                      // by the application root
//   AudioManager::PlayMusic("music/farm");     // loops
//   std::uint32_t id = AudioManager::PlaySound2D("sfx/harvest");
//
// Calls before Init are ignored (PlaySound2D answers 0). Main thread only.

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string_view>

#include "engine/core/type_builder.h"
#include "framework/audio/audio.h"

namespace Framework {

class AudioManager {
  ENGINE_TYPE(AudioManager)

 public:
  static constexpr std::string_view KeyEnableMusic = "settings.enable_music";
  static constexpr std::string_view KeyEnableSound = "settings.enable_sound";
  static constexpr std::string_view KeyMusicVolume = "settings.music_volume";
  static constexpr std::string_view KeySoundVolume = "settings.sound_volume";

  AudioManager() = delete;

  // Creates the scene object, reads the settings and registers Update; always true.
  static bool Init();
  static void Destroy();

  // Replaces the music with the looping clip `resName`.
  static void PlayMusic(std::string_view resName);
  static void StopMusic();
  static void PauseMusic();
  static void ResumeMusic();
  // Plays the clip once; the sound's id, 0 before Init.
  static std::uint32_t PlaySound2D(std::string_view resName);
  // Plays the clip once from an object at `pos` below the manager's object. Sources play flat,
  // so it sounds as PlaySound2D does; the position is there for what reads it.
  static std::uint32_t PlaySound3D(std::string_view resName, const glm::vec3& pos);
  // Releases the sound at the end of the next Update; unknown ids are ignored.
  static void StopSound(std::uint32_t id);
  // Nothing is logged, whatever `logError` says.
  static std::shared_ptr<Audio> FindSound(std::uint32_t id, bool logError = false);
  static void ReleaseSound(std::uint32_t id);
  static void Update();

  static bool EnableMusic();
  static void SetEnableMusic(bool enable);
  static bool EnableSound();
  static void SetEnableSound(bool enable);
  static float MusicVolume();
  // A value within 0.01 of the current one is ignored; others are clamped to 0..1.
  static void SetMusicVolume(float volume);
  static float SoundVolume();
  static void SetSoundVolume(float volume);
  static float FinalMusicVolume();
  static float FinalSoundVolume();

  // For tools and tests: the music, the live sounds and the next id.
  static const std::shared_ptr<Audio>& Music();
  static const std::map<std::uint32_t, std::shared_ptr<Audio>>& Sounds();
  static std::uint32_t NextSoundId();
  static Engine::SceneObject* GameObject();
};

}  // namespace Framework
