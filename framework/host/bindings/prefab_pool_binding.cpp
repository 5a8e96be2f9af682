/*
 * Lets scripts create prefab instances by name through PrefabPool. The script's load callback is
 * wrapped by ScriptCallback::Guard before the pool receives it. The script gets back a shared_ptr,
 * so it holds a share in the instance's ownership.
 */
#include <memory>
#include <string_view>

#include "framework/host/bindings/binding_list.h"
#include "framework/host/script_callback.h"
#include "framework/res/prefab_pool.h"

namespace Framework::HostBindings {

namespace {

std::shared_ptr<PrefabInstance> CreateInstance(std::string_view prefabName,
                                               PrefabInstance::LoadCallback onLoadComplete) {
  return PrefabPool::CreateInstance(
      prefabName, ScriptCallback::Guard(std::move(onLoadComplete), "PrefabPool.CreateInstance"));
}

}  // namespace

void BindPrefabPool(Bindings& bindings) {
  bindings.Class<PrefabPool>().StaticMethod("CreateInstance", &CreateInstance,
                                            {"prefabName", "onLoadComplete"});
}

}  // namespace Framework::HostBindings
