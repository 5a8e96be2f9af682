/*
 * Keeps the wanted playback state in fields, so it can be set whether or not the clip has loaded.
 * Init asks for the clip, and OnClipArrived applies what was recorded until then. Update adds up
 * framework ticks to tell the end, and Clear makes the item ready for another Init while keeping
 * its scene object, inactive, for reuse.
 */
#include "framework/audio/audio.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/transform.h"
#include "framework/res/res_manager.h"
#include "framework/services/tick_manager.h"

ENGINE_REGISTER(Framework::Audio, "Framework.Audio", Framework,
                .Base<Engine::Object>().Implements<Framework::IReference>())

namespace Framework {

void Audio::Init(std::uint32_t id, std::string_view resName, Engine::Transform* parent) {
  mId = id;
  if (!mGameObject || mGameObject->IsDestroyed()) {
    mGameObject = Engine::SceneObject::Create(std::string(resName));
    mAudioSource = mGameObject->AddComponent<Engine::AudioSource>();
  } else {
    mGameObject->SetName(std::string(resName));
    mGameObject->SetActive(true);
  }
  mTransform = &mGameObject->GetTransform();
  mTransform->SetParent(parent, false);
  mVolume = 1.0f;
  mLoading = true;
  // The callback holds the item weakly, so a pending load does not keep it alive. A use number of
  // 3 captured here no longer matches once Clear has raised mUse to 4.
  const std::uint64_t use = mUse;
  std::weak_ptr<Audio> self = std::static_pointer_cast<Audio>(shared_from_this());
  mRefAudioClip = ResManager::LoadAsset(resName, ResType::AudioClip, [self, use] {
    auto audio = self.lock();
    if (audio && audio->mUse == use) audio->OnClipArrived();
  });
}

void Audio::Init(std::uint32_t id, std::string_view resName, Engine::Transform* parent,
                 const glm::vec3& localPosition) {
  Init(id, resName, parent);
  mTransform->SetLocalPosition(localPosition);
}

void Audio::OnClipArrived() {
  mAudioClip = mRefAudioClip.Result().AsObjectOf<Engine::AudioClip>();
  // With mPlaying and mLoading both false, the next Update answers true, so a sound whose clip
  // failed is given back.
  if (!mAudioClip) {
    mPlaying = false;
    mLoop = false;
    mLoading = false;
    return;
  }
  mAudioSource->SetClip(mAudioClip);
  mLoading = false;
  // A clip of 1.2505 s gives 1250 after truncation, then 1350 ms.
  mDuration = static_cast<std::int64_t>(std::trunc(mAudioClip->GetLength() * 1000.0)) + 100;
  if (mPlaying) StartPlayback();
}

void Audio::StartPlayback() {
  mAudioSource->SetLoop(mLoop);
  mAudioSource->SetVolume(mVolume);
  mAudioSource->Play();
  mElapsedTick = 0;
}

void Audio::Play(bool loop) {
  mPlaying = true;
  mLoop = loop;
  if (mAudioClip) StartPlayback();
}

void Audio::Stop() {
  if (mPlaying && mAudioSource) mAudioSource->Stop();
  mPlaying = false;
  mLoop = false;
}

void Audio::Pause() {
  if (!mPlaying || !mAudioClip) return;
  mPlaying = false;
  mAudioSource->Pause();
}

// Leaves mElapsedTick alone, unlike StartPlayback, so time counted before the pause still counts.
void Audio::Resume() {
  if (mPlaying || !mAudioClip) return;
  mPlaying = true;
  mAudioSource->SetLoop(mLoop);
  mAudioSource->SetVolume(mVolume);
  mAudioSource->Resume();
}

void Audio::SetVolume(float volume) {
  mVolume = volume;
  if (mAudioClip) mAudioSource->SetVolume(volume);
}

bool Audio::Update() {
  if (mLoading || mLoop) return false;
  if (!mPlaying) return true;
  mElapsedTick += TickManager::DeltaTick();
  // With a duration of 2600 and ticks of 16, the 163rd call (2608) is the first to answer true.
  return mElapsedTick > mDuration;
}

void Audio::Clear() {
  Stop();
  if (mGameObject && !mGameObject->IsDestroyed()) {
    mAudioSource->SetClip(nullptr);
    mGameObject->SetActive(false);
  }
  mAudioClip.reset();
  mLoading = false;
  mRefAudioClip.Release();
  mDuration = 0;
  mId = 0;
  ++mUse;
}

}  // namespace Framework
