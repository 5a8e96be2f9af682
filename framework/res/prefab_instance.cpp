#include "framework/res/prefab_instance.h"

#include <exception>
#include <string>

#include "engine/assets/object_template.h"
#include "framework/core/log.h"
#include "framework/res/detail/prefab_pool_node.h"

ENGINE_REGISTER(Framework::PrefabInstance, "Framework.PrefabInstance", Framework,
                .Base<Engine::Object>())

namespace Framework {

bool PrefabInstance::Valid() const {
  return mGameObject && !mGameObject->IsDestroyed();
}

std::shared_ptr<Engine::SceneObject> PrefabInstance::GameObject() const {
  return Valid() ? mGameObject : nullptr;
}

Engine::Transform* PrefabInstance::Transform() const {
  return Valid() ? &mGameObject->GetTransform() : nullptr;
}

void PrefabInstance::Release() {
  if (auto pool = mPool.lock()) {
    pool->InternalFree(std::static_pointer_cast<PrefabInstance>(shared_from_this()));
  }
  if (!mActive) return;
  mOnLoadComplete = nullptr;
  mActive = false;
  if (Valid()) mGameObject->SetActive(false);
}

void PrefabInstance::Destroy() {
  DestroyClone();
  mOnLoadComplete = nullptr;
  mActive = false;
}

void PrefabInstance::Init(const Engine::ObjectTemplate& prefab) {
  if (!Valid()) mGameObject = prefab.Instantiate();
  if (!Valid()) return;  // the template could not be instantiated, which it has logged
  mGameObject->SetActive(mActive);
  if (mActive && mOnLoadComplete) RunCallback(prefab);
}

// A failing callback must not keep the other instances of the same step from getting ready; it
// is logged so that it does not go unnoticed.
void PrefabInstance::RunCallback(const Engine::ObjectTemplate& prefab) const {
  const LoadCallback callback = mOnLoadComplete;  // the callback may release this instance
  try {
    callback();
  } catch (const std::exception& error) {
    Log::Warn("ready callback of an instance of \"" + prefab.GetName() +
              "\" failed: " + error.what());
  } catch (...) {
    Log::Warn("ready callback of an instance of \"" + prefab.GetName() +
              "\" failed with an unknown exception");
  }
}

void PrefabInstance::DestroyClone() {
  if (Valid()) mGameObject->Destroy();
  mGameObject.reset();
}

}  // namespace Framework
