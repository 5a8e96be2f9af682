/*
 * Records the placement, callbacks and duration of an effect at once and applies them when its
 * instance is ready. Init starts the request, and OnReady takes the transform, fills in a missing
 * duration and places the instance. From then on the setters act directly as well as storing.
 * Update counts time in either state, and Clear drops everything before the object is used again.
 */
#include "framework/audio/sfx.h"

#include <cmath>

#include "framework/audio/sfx_info.h"
#include "framework/res/prefab_pool.h"
#include "framework/services/tick_manager.h"

ENGINE_REGISTER(Framework::SFX, "Framework.SFX", Framework,
                .Base<Engine::Object>().Implements<Framework::IReference>())

namespace Framework {
namespace {

// A parent may be destroyed while the effect lives; a weak hold then yields null instead of a
// dangling pointer.
std::weak_ptr<Engine::Transform> HoldWeakly(Engine::Transform* transform) {
  if (!transform) return {};
  return std::static_pointer_cast<Engine::Transform>(transform->shared_from_this());
}

}  // namespace

void SFX::Init(std::uint32_t id, std::string_view resName, Engine::Transform* parent,
               Callback onLoadComplete, Callback onComplete) {
  mId = id;
  mParent = HoldWeakly(parent);
  mOnLoadComplete = std::move(onLoadComplete);
  mOnComplete = std::move(onComplete);
  mDuration = 0;
  mElapsedTick = 0;
  const std::uint64_t use = mUse;
  std::weak_ptr<SFX> self = std::static_pointer_cast<SFX>(shared_from_this());
  mPrefab = PrefabPool::CreateInstance(resName, [self, use] {
    auto sfx = self.lock();
    if (sfx && sfx->mUse == use) sfx->OnReady();
  });
}

void SFX::OnReady() {
  mTransform = mPrefab->Transform();
  // Without a transform the effect stays unready and onLoadComplete is not called.
  if (!mTransform) return;
  auto info = mPrefab->GameObject()->GetComponent<SFXInfo>();
  mSFXInfo = info.get();
  // A duration set during loading wins over the template's. A template value of 1.25 s becomes
  // 1250 ms.
  if (mSFXInfo && mDuration <= 0) {
    mDuration =
        static_cast<std::int64_t>(std::trunc(static_cast<double>(mSFXInfo->Duration) * 1000.0));
  }
  ApplyPlacement();
  if (mOnLoadComplete) mOnLoadComplete(*this);
}

void SFX::ApplyPlacement() {
  mTransform->SetParent(mParent.lock().get(), false);
  mTransform->SetLocalPosition(mPosition);
  mTransform->SetLocalRotation(mRotation);
}

void SFX::SetPosition(const glm::vec3& position) {
  mPosition = position;
  if (mTransform) mTransform->SetLocalPosition(position);
}

void SFX::SetRotation(const glm::quat& rotation) {
  mRotation = rotation;
  if (mTransform) mTransform->SetLocalRotation(rotation);
}

void SFX::SetParent(Engine::Transform* parent) {
  mParent = HoldWeakly(parent);
  if (mTransform) mTransform->SetParent(parent, false);
}

void SFX::SetDuration(std::int64_t duration) {
  mDuration = duration;
}

bool SFX::Update() {
  mElapsedTick += TickManager::DeltaTick();
  // Reaching the duration exactly is not enough: with 1000 and ticks of 400, the third call (1200)
  // ends it.
  if (mDuration <= 0 || mDuration >= mElapsedTick) return false;
  if (mOnComplete) mOnComplete(*this);
  return true;
}

void SFX::Clear() {
  mId = 0;
  mOnLoadComplete = nullptr;
  mOnComplete = nullptr;
  mDuration = 0;
  mElapsedTick = 0;
  mTransform = nullptr;
  mSFXInfo = nullptr;
  mParent.reset();
  mPosition = glm::vec3(0.0f);
  mRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (auto prefab = std::move(mPrefab)) prefab->Release();
  ++mUse;
}

}  // namespace Framework
