// All state is one record: the manager's object, the live sounds by id, the ids to release at
// the end of the running Update and the music, with the two switches and volumes as read from
// (and written through to) the stored settings.
#include "framework/audio/audio_manager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/scene/transform.h"
#include "framework/async/app_loop.h"
#include "framework/services/local_storage.h"
#include "framework/services/reference_pool.h"

ENGINE_REGISTER(Framework::AudioManager, "Framework.AudioManager", Framework, .AsStatic())

namespace Framework {
namespace {

constexpr float kVolumeStep = 0.01f;

struct ManagerState {
  // Starts at 1 so that 0 can mean no sound. Destroy leaves it as it is, so ids handed out before
  // a later Init do not come back.
  std::uint32_t nextSoundId = 1;
  std::shared_ptr<Engine::SceneObject> gameObject;
  std::map<std::uint32_t, std::shared_ptr<Audio>> sounds;
  std::shared_ptr<Audio> music;
  // A set, so a sound that is stopped and also finishes in the same frame is released once.
  std::set<std::uint32_t> remveSoundIds;
  bool enableMusic = true;
  bool enableSound = true;
  float musicVolume = 1.0f;
  float soundVolume = 1.0f;
};

// Built on first use, so the state exists however early another static initialiser asks for it.
ManagerState& State() {
  static ManagerState sState;
  return sState;
}

// An object destroyed from elsewhere counts as none, which makes the play calls return before they
// touch its transform.
bool Initialised() {
  const auto& object = State().gameObject;
  return object && !object->IsDestroyed();
}

// NaN is tested first because clamp would let it through: its comparisons with NaN are all false.
// A stored 1.7 becomes 1, and a missing key gives 1.
float StoredVolume(std::string_view key) {
  const float stored = LocalStorage::GetFloat(key, 1.0f);
  return std::isnan(stored) ? 1.0f : std::clamp(stored, 0.0f, 1.0f);
}

// The pointer is moved out first, so the state already shows no music while Release runs.
void ReleaseMusic() {
  if (auto music = std::move(State().music)) ReferencePool::Release(std::move(music));
}

void ApplySoundVolume() {
  for (const auto& [id, sound] : State().sounds) sound->SetVolume(AudioManager::FinalSoundVolume());
}

// Callers check Initialised first, since the manager's object is dereferenced here. A sound is
// started even when sounds are disabled; it then gets volume 0.
std::shared_ptr<Audio> StartSound(std::string_view resName, const glm::vec3* position) {
  ManagerState& state = State();
  auto sound = ReferencePool::Acquire<Audio>();
  const std::uint32_t id = state.nextSoundId++;
  Engine::Transform* parent = &state.gameObject->GetTransform();
  if (position) {
    sound->Init(id, resName, parent, *position);
  } else {
    sound->Init(id, resName, parent);
  }
  sound->Play(false);
  // Has to come after Init, which sets the volume back to 1.
  sound->SetVolume(AudioManager::FinalSoundVolume());
  state.sounds.emplace(id, sound);
  return sound;
}

}  // namespace

bool AudioManager::Init() {
  // A repeated call keeps the current switches and volumes and does not register Update a second
  // time.
  if (Initialised()) return true;
  ManagerState& state = State();
  state.gameObject = Engine::SceneObject::Create("Audio");
  state.gameObject->DontDestroyOnLoad();
  // Only a stored 1 means on; a missing key counts as on.
  state.enableMusic = LocalStorage::GetInt(KeyEnableMusic, 1) == 1;
  state.enableSound = LocalStorage::GetInt(KeyEnableSound, 1) == 1;
  state.musicVolume = StoredVolume(KeyMusicVolume);
  state.soundVolume = StoredVolume(KeySoundVolume);
  AppLoop::RegisterUpdate(&AudioManager::Update);
  return true;
}

// Update is unregistered first. The sounds and the music are released before the manager's object
// is destroyed, so they are cleared while their parent still exists. The map is emptied before the
// first Release, so no lookup can find a sound that is being given back. Switches and volumes stay
// in the state until the next Init reads them again.
void AudioManager::Destroy() {
  AppLoop::UnRegisterUpdate(&AudioManager::Update);
  ManagerState& state = State();
  auto sounds = std::move(state.sounds);
  state.sounds.clear();
  for (auto& [id, sound] : sounds) ReferencePool::Release(std::move(sound));
  state.remveSoundIds.clear();
  ReleaseMusic();
  if (state.gameObject && !state.gameObject->IsDestroyed()) state.gameObject->Destroy();
  state.gameObject.reset();
}

void AudioManager::PlayMusic(std::string_view resName) {
  if (!Initialised()) return;
  ManagerState& state = State();
  if (state.music) {
    state.music->Stop();
    ReleaseMusic();
  }
  state.music = ReferencePool::Acquire<Audio>();
  // The first sound also gets id 1. The two do not clash, because the music is not in the sounds
  // map: FindSound and StopSound cannot reach it, and Update does not poll it.
  state.music->Init(1, resName, &state.gameObject->GetTransform());
  state.music->Play(true);
  state.music->SetVolume(FinalMusicVolume());
}

void AudioManager::StopMusic() {
  ReleaseMusic();
}

void AudioManager::PauseMusic() {
  if (State().music) State().music->Pause();
}

void AudioManager::ResumeMusic() {
  if (State().music) State().music->Resume();
}

std::uint32_t AudioManager::PlaySound2D(std::string_view resName) {
  if (!Initialised()) return 0;
  return StartSound(resName, nullptr)->Id();
}

std::uint32_t AudioManager::PlaySound3D(std::string_view resName, const glm::vec3& pos) {
  if (!Initialised()) return 0;
  return StartSound(resName, &pos)->Id();
}

// Only queues the id, so until the next Update the sound goes on playing and FindSound still
// returns it.
void AudioManager::StopSound(std::uint32_t id) {
  if (State().sounds.contains(id)) State().remveSoundIds.insert(id);
}

std::shared_ptr<Audio> AudioManager::FindSound(std::uint32_t id, bool) {
  const auto& sounds = State().sounds;
  auto found = sounds.find(id);
  return found == sounds.end() ? nullptr : found->second;
}

// Acts at once, unlike StopSound. The entry is erased before Release, so the map no longer holds
// the sound while it is given back. An id still queued for removal does no harm, as an unknown id
// returns early.
void AudioManager::ReleaseSound(std::uint32_t id) {
  auto& sounds = State().sounds;
  auto found = sounds.find(id);
  if (found == sounds.end()) return;
  std::shared_ptr<Audio> sound = std::move(found->second);
  sounds.erase(found);
  ReferencePool::Release(std::move(sound));
}

// Finished sounds are collected first and released after the loop, since erasing an entry while
// visiting it would invalidate the iterator. If 5 has finished and 6 was stopped earlier, the set
// holds both and the second loop releases them.
void AudioManager::Update() {
  ManagerState& state = State();
  for (const auto& [id, sound] : state.sounds) {
    if (sound->Update()) state.remveSoundIds.insert(id);
  }
  for (std::uint32_t id : state.remveSoundIds) ReleaseSound(id);
  state.remveSoundIds.clear();
}

bool AudioManager::EnableMusic() {
  return State().enableMusic;
}

// The volume itself is untouched: at 0.6, switching off sends 0 to the music and switching on
// sends 0.6 again. An unchanged switch returns early and saves a write to the settings.
void AudioManager::SetEnableMusic(bool enable) {
  ManagerState& state = State();
  if (state.enableMusic == enable) return;
  state.enableMusic = enable;
  LocalStorage::SetInt(KeyEnableMusic, enable ? 1 : 0);
  if (state.music) state.music->SetVolume(FinalMusicVolume());
}

bool AudioManager::EnableSound() {
  return State().enableSound;
}

void AudioManager::SetEnableSound(bool enable) {
  ManagerState& state = State();
  if (state.enableSound == enable) return;
  state.enableSound = enable;
  LocalStorage::SetInt(KeyEnableSound, enable ? 1 : 0);
  ApplySoundVolume();
}

float AudioManager::MusicVolume() {
  return State().musicVolume;
}

void AudioManager::SetMusicVolume(float volume) {
  ManagerState& state = State();
  // The new value is compared with the kept one, so small steps add up: from 0.5, a call with
  // 0.505 is ignored but a following 0.512 is taken. NaN needs its own test, as it would pass both
  // the comparison and the clamp.
  if (std::isnan(volume) || std::abs(volume - state.musicVolume) < kVolumeStep) return;
  state.musicVolume = std::clamp(volume, 0.0f, 1.0f);
  LocalStorage::SetFloat(KeyMusicVolume, state.musicVolume);
  if (state.music) state.music->SetVolume(FinalMusicVolume());
}

float AudioManager::SoundVolume() {
  return State().soundVolume;
}

// Follows the rules of SetMusicVolume, but the result goes to every live sound.
void AudioManager::SetSoundVolume(float volume) {
  ManagerState& state = State();
  if (std::isnan(volume) || std::abs(volume - state.soundVolume) < kVolumeStep) return;
  state.soundVolume = std::clamp(volume, 0.0f, 1.0f);
  LocalStorage::SetFloat(KeySoundVolume, state.soundVolume);
  ApplySoundVolume();
}

float AudioManager::FinalMusicVolume() {
  return State().enableMusic ? State().musicVolume : 0.0f;
}

float AudioManager::FinalSoundVolume() {
  return State().enableSound ? State().soundVolume : 0.0f;
}

// Refers to the manager's own pointer, which changes with PlayMusic and StopMusic; copy it to hold
// on to a track.
const std::shared_ptr<Audio>& AudioManager::Music() {
  return State().music;
}

// This is the live map, so a caller looping over it must not call ReleaseSound or Update
// meanwhile.
const std::map<std::uint32_t, std::shared_ptr<Audio>>& AudioManager::Sounds() {
  return State().sounds;
}

std::uint32_t AudioManager::NextSoundId() {
  return State().nextSoundId;
}

Engine::SceneObject* AudioManager::GameObject() {
  return State().gameObject.get();
}

}  // namespace Framework
