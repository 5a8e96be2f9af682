#pragma once
// Places visual effects: each Play takes an SFX from the reference pool showing an instance of
// a template from the template pool, under the root given to Init, and gives it back when its
// duration has run out (after its onComplete) or at the end of the Update after a Stop. The
// script creates and owns the managers it needs.
//
//   auto effects = std::make_shared<SFXManager>();
//   effects->Init(&fxRoot);
//   std::uint32_t id = effects->Play("fx/sparkle", {0, 1, 0}, nullptr, onDone);
//
// Main thread only.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/transform.h"
#include "framework/audio/sfx.h"

namespace Framework {

class SFXManager final : public Engine::Object {
  ENGINE_OBJECT(SFXManager)

 public:
  SFXManager() = default;
  ~SFXManager() override;

  // Keeps the root and registers Update; the manager must be owned by a shared_ptr.
  void Init(Engine::Transform* sfxRoot);
  // Unregisters Update and gives every effect back.
  void Destroy();

  std::uint32_t Play(std::string_view resName, const glm::vec3& pos,
                     SFX::Callback onLoadComplete = nullptr, SFX::Callback onComplete = nullptr);
  // Releases the effect at the end of the next Update, without its onComplete.
  void Stop(std::uint32_t id);
  std::shared_ptr<SFX> GetSFX(std::uint32_t id) const;
  // False for an unknown id.
  bool SetSFXDuration(std::uint32_t id, std::int64_t duration);
  bool SetSFXParent(std::uint32_t id, Engine::Transform* parent);
  bool SetSFXPosition(std::uint32_t id, const glm::vec3& p);
  bool SetSFXRotation(std::uint32_t id, const glm::quat& q);
  void ReleaseSFXInternal(std::uint32_t id);
  void Update();

  std::size_t Count() const { return mSFXs.size(); }

 private:
  std::uint32_t mNextId = 1;
  std::map<std::uint32_t, std::shared_ptr<SFX>> mSFXs;
  std::set<std::uint32_t> mRemveSFXIds;
  std::weak_ptr<Engine::Transform> mSFXRoot;
  bool mRegistered = false;
  std::vector<std::uint32_t> mVisiting;  // reused by each Update
};

}  // namespace Framework
