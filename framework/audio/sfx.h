#pragma once
// One visual effect of an SFXManager: a pooled object holding an instance from the template
// pool, placed under a parent at a local position and rotation once the instance is ready, and
// counting framework time from the moment it was started, loading included. Its duration comes
// from the template's SFXInfo unless one was set first; without either it runs until stopped.
//
// Main thread only.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

#include "engine/core/delegate.h"
#include "engine/core/object.h"
#include "engine/scene/transform.h"
#include "framework/res/prefab_instance.h"
#include "framework/services/i_reference.h"

namespace Framework {

class SFXInfo;

class SFX final : public Engine::Object, public IReference {
  ENGINE_OBJECT(SFX)

 public:
  using Callback = Engine::Delegate<void(SFX&)>;

  std::uint32_t Id() const { return mId; }
  // The pooled instance that shows the effect; null when cleared.
  const std::shared_ptr<PrefabInstance>& Prefab() const { return mPrefab; }

  // Either callback may be empty.
  void Init(std::uint32_t id, std::string_view resName, Engine::Transform* parent,
            Callback onLoadComplete, Callback onComplete);
  // Each stored, and applied at once when the instance is ready.
  void SetPosition(const glm::vec3& position);
  void SetRotation(const glm::quat& rotation);
  void SetParent(Engine::Transform* parent);
  // Milliseconds; stored only. 0 or less: no limit yet.
  void SetDuration(std::int64_t duration);
  // Counts the frame's time; true, after calling onComplete, once the duration has run out.
  bool Update();
  void Clear() override;

  std::int64_t Duration() const { return mDuration; }
  std::int64_t ElapsedTick() const { return mElapsedTick; }
  const glm::vec3& Position() const { return mPosition; }
  const glm::quat& Rotation() const { return mRotation; }
  Engine::Transform* Parent() const { return mParent.lock().get(); }
  bool Ready() const { return mTransform != nullptr; }

 private:
  void OnReady();
  void ApplyPlacement();

  std::uint32_t mId = 0;
  Callback mOnLoadComplete;
  Callback mOnComplete;
  std::int64_t mDuration = 0;
  std::int64_t mElapsedTick = 0;
  std::shared_ptr<PrefabInstance> mPrefab;
  glm::vec3 mPosition{0.0f};
  glm::quat mRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::weak_ptr<Engine::Transform> mParent;
  Engine::Transform* mTransform = nullptr;
  SFXInfo* mSFXInfo = nullptr;
  // Raised by Clear, so that an instance readied for an earlier use is ignored.
  std::uint64_t mUse = 0;
};

}  // namespace Framework
