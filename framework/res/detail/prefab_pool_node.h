#pragma once
// The pool of one template: loads it once through the resource manager and keeps it loaded
// until Destroy, clones it for new instances, and keeps released instances deactivated under a
// holder object named after the template for the next request. Its Update, registered with the
// application loop, readies the instances handed out since the last frame once the template
// has loaded. Made and owned by PrefabPool; main thread only.

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/async/async_op_ref.h"
#include "framework/res/prefab_instance.h"

namespace Framework {

class PrefabPoolNode final : public Engine::Object {
  ENGINE_OBJECT(PrefabPoolNode)

 public:
  const std::string& PrefabName() const { return mPrefabName; }

  // Makes the holder under `poolNode`, starts loading the template and registers Update. The
  // node must be owned by a shared_ptr.
  void Init(std::string prefabName, Engine::Transform& poolNode);
  // Reuses the most recently released instance, or makes a new one; it becomes ready in a
  // later Update, never within this call.
  std::shared_ptr<PrefabInstance> CreateInstance(PrefabInstance::LoadCallback onLoadComplete);
  void Update();
  // Unregisters Update, destroys every clone and the holder and releases the template.
  void Destroy();
  // Takes back an instance that was handed out; any other is left alone.
  void InternalFree(const std::shared_ptr<PrefabInstance>& inst);

 private:
  Engine::Delegate<void()> UpdateCallback();

  std::string mPrefabName;
  AsyncOpRef mResRef;
  std::shared_ptr<Engine::SceneObject> mPoolNode;
  std::vector<std::shared_ptr<PrefabInstance>> mIdleInstances;
  std::unordered_set<std::shared_ptr<PrefabInstance>> mActiveInstances;
  std::vector<std::shared_ptr<PrefabInstance>> mWaitInitInstances;
  std::vector<std::shared_ptr<PrefabInstance>> mTempWaitInitInstances;
  bool mDestroyed = false;
};

}  // namespace Framework
