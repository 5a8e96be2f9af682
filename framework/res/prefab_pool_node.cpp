// Instances live in three collections. The handed-out ones are a hash set, since a release must
// find one among many cheaply. The ones still to be readied are a vector in request order, so
// that callbacks run in the order the requests came; an instance enters it only from the idle
// stack or new, so it is never there twice. The idle ones are a stack, reused last in, first
// out. Update swaps the waiting vector with a scratch vector, so that requests made by
// callbacks wait for the next frame and a steady frame allocates nothing.

#include "framework/res/detail/prefab_pool_node.h"

#include <algorithm>
#include <utility>

#include "engine/assets/object_template.h"
#include "framework/async/app_loop.h"
#include "framework/res/res_manager.h"
#include "framework/res/res_type.h"

ENGINE_REGISTER(Framework::PrefabPoolNode, "Framework.PrefabPoolNode", Framework,
                .Base<Engine::Object>())

namespace Framework {

void PrefabPoolNode::Init(std::string prefabName, Engine::Transform& poolNode) {
  mPrefabName = std::move(prefabName);
  mPoolNode = Engine::SceneObject::Create(mPrefabName, poolNode);
  mResRef = ResManager::LoadAsset(mPrefabName, ResType::Prefab);
  AppLoop::RegisterUpdate(UpdateCallback());
}

std::shared_ptr<PrefabInstance> PrefabPoolNode::CreateInstance(
    PrefabInstance::LoadCallback onLoadComplete) {
  std::shared_ptr<PrefabInstance> inst;
  if (mIdleInstances.empty()) {
    inst = std::make_shared<PrefabInstance>(
        std::static_pointer_cast<PrefabPoolNode>(shared_from_this()));
  } else {
    inst = std::move(mIdleInstances.back());
    mIdleInstances.pop_back();
  }
  if (!inst->mActive) {
    inst->mOnLoadComplete = std::move(onLoadComplete);
    inst->mActive = true;
  }
  mActiveInstances.insert(inst);
  mWaitInitInstances.push_back(inst);
  return inst;
}

void PrefabPoolNode::Update() {
  if (mWaitInitInstances.empty() || !mResRef.Succeeded()) return;
  const auto prefab = mResRef.Result().AsObjectOf<Engine::ObjectTemplate>();
  if (!prefab) return;
  mTempWaitInitInstances.swap(mWaitInitInstances);
  // A callback may destroy the whole pool; the rest of the step is then dropped with it.
  for (std::size_t i = 0; i < mTempWaitInitInstances.size() && !mDestroyed; ++i) {
    mTempWaitInitInstances[i]->Init(*prefab);
  }
  mTempWaitInitInstances.clear();
}

void PrefabPoolNode::Destroy() {
  if (mDestroyed) return;
  mDestroyed = true;
  AppLoop::UnRegisterUpdate(UpdateCallback());
  for (const auto& inst : mActiveInstances) inst->DestroyClone();
  mActiveInstances.clear();
  mWaitInitInstances.clear();
  for (const auto& inst : mIdleInstances) inst->DestroyClone();
  mIdleInstances.clear();
  if (mPoolNode) mPoolNode->Destroy();
  mResRef.Release();
}

void PrefabPoolNode::InternalFree(const std::shared_ptr<PrefabInstance>& inst) {
  if (mActiveInstances.erase(inst) == 0) return;
  if (inst->Valid() && mPoolNode && !mPoolNode->IsDestroyed()) {
    inst->mGameObject->GetTransform().SetParent(&mPoolNode->GetTransform(), false);
  }
  std::erase(mWaitInitInstances, inst);
  mIdleInstances.push_back(inst);
}

Engine::Delegate<void()> PrefabPoolNode::UpdateCallback() {
  return Engine::Delegate<void()>::Bind(
      std::static_pointer_cast<PrefabPoolNode>(shared_from_this()), &PrefabPoolNode::Update);
}

}  // namespace Framework
