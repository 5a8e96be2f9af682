/*
 * Keeps running effects in a map by id and advances them from the application loop. Play adds an
 * entry, the setters look one up and pass the value on, and both Stop and a finished effect only
 * queue an id. Update releases the queued ids after visiting the effects, so entries are not
 * erased by it during the visit.
 */
#include "framework/audio/sfx_manager.h"

#include "framework/async/app_loop.h"
#include "framework/services/reference_pool.h"

ENGINE_REGISTER(Framework::SFXManager, "Framework.SFXManager", Framework, .Base<Engine::Object>())

namespace Framework {

SFXManager::~SFXManager() {
  // Binds the raw pointer, since shared_from_this would throw once the destructor is running.
  if (mRegistered) AppLoop::UnRegisterUpdate(AppCallback::Bind(this, &SFXManager::Update));
}

void SFXManager::Init(Engine::Transform* sfxRoot) {
  // A second Init only changes the root for later Plays; running effects keep their parent.
  mSFXRoot = sfxRoot ? std::static_pointer_cast<Engine::Transform>(sfxRoot->shared_from_this())
                     : std::weak_ptr<Engine::Transform>();
  if (mRegistered) return;
  AppLoop::RegisterUpdate(AppCallback::Bind(
      std::static_pointer_cast<SFXManager>(shared_from_this()), &SFXManager::Update));
  mRegistered = true;
}

void SFXManager::Destroy() {
  if (mRegistered) AppLoop::UnRegisterUpdate(AppCallback::Bind(this, &SFXManager::Update));
  mRegistered = false;
  auto effects = std::move(mSFXs);
  mSFXs.clear();
  for (auto& [id, sfx] : effects) ReferencePool::Release(std::move(sfx));
  mRemveSFXIds.clear();
  mSFXRoot.reset();
}

std::uint32_t SFXManager::Play(std::string_view resName, const glm::vec3& pos,
                               SFX::Callback onLoadComplete, SFX::Callback onComplete) {
  auto sfx = ReferencePool::Acquire<SFX>();
  const std::uint32_t id = mNextId++;
  // If the root is gone, lock gives null and the effect is placed without a parent.
  sfx->Init(id, resName, mSFXRoot.lock().get(), std::move(onLoadComplete), std::move(onComplete));
  sfx->SetPosition(pos);
  mSFXs.emplace(id, std::move(sfx));
  return id;
}

void SFXManager::Stop(std::uint32_t id) {
  if (mSFXs.contains(id)) mRemveSFXIds.insert(id);
}

std::shared_ptr<SFX> SFXManager::GetSFX(std::uint32_t id) const {
  auto found = mSFXs.find(id);
  return found == mSFXs.end() ? nullptr : found->second;
}

bool SFXManager::SetSFXDuration(std::uint32_t id, std::int64_t duration) {
  auto sfx = GetSFX(id);
  if (sfx) sfx->SetDuration(duration);
  // An effect queued by Stop still counts as known until Update releases it.
  return sfx != nullptr;
}

bool SFXManager::SetSFXParent(std::uint32_t id, Engine::Transform* parent) {
  auto sfx = GetSFX(id);
  if (sfx) sfx->SetParent(parent);
  return sfx != nullptr;
}

bool SFXManager::SetSFXPosition(std::uint32_t id, const glm::vec3& p) {
  auto sfx = GetSFX(id);
  if (sfx) sfx->SetPosition(p);
  return sfx != nullptr;
}

bool SFXManager::SetSFXRotation(std::uint32_t id, const glm::quat& q) {
  auto sfx = GetSFX(id);
  if (sfx) sfx->SetRotation(q);
  return sfx != nullptr;
}

void SFXManager::ReleaseSFXInternal(std::uint32_t id) {
  auto found = mSFXs.find(id);
  if (found == mSFXs.end()) return;
  std::shared_ptr<SFX> sfx = std::move(found->second);
  mSFXs.erase(found);
  ReferencePool::Release(std::move(sfx));
}

// The effects are visited by id, since an onComplete may play, stop or destroy effects.
void SFXManager::Update() {
  mVisiting.clear();
  // Effects started by a callback are not in this list, so their time starts counting with the
  // next Update.
  for (const auto& [id, sfx] : mSFXs) mVisiting.push_back(id);
  for (std::uint32_t id : mVisiting) {
    // This copy keeps the effect alive while its own onComplete runs, even if that destroys the
    // manager's effects.
    std::shared_ptr<SFX> sfx = GetSFX(id);
    if (!sfx || mRemveSFXIds.contains(id)) continue;
    if (sfx->Update()) mRemveSFXIds.insert(id);
  }
  for (std::uint32_t id : mRemveSFXIds) ReleaseSFXInternal(id);
  mRemveSFXIds.clear();
}

}  // namespace Framework
