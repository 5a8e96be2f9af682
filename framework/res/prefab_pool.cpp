/*
 * Keeps one node per template name, made on the first request for it, and passes requests on to
 * that node. The nodes and the root holder share one process-wide state. Destroy drops the nodes
 * but keeps the root, so later requests start new nodes below it.
 */
#include "framework/res/prefab_pool.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/scene/scene_object.h"
#include "framework/res/detail/prefab_pool_node.h"

ENGINE_REGISTER(Framework::PrefabPool, "Framework.PrefabPool", Framework, .AsStatic())

namespace Framework {

namespace {

struct PoolState {
  std::shared_ptr<Engine::SceneObject> poolRoot;
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, std::shared_ptr<PrefabPoolNode>, std::less<>> nodes;
};

PoolState& State() {
  static PoolState sState;
  return sState;
}

}  // namespace

void PrefabPool::Init() {
  std::shared_ptr<Engine::SceneObject>& root = State().poolRoot;
  if (root && !root->IsDestroyed()) return;
  root = Engine::SceneObject::Create("PrefabPool");
  root->DontDestroyOnLoad();
}

std::shared_ptr<PrefabInstance> PrefabPool::CreateInstance(
    std::string_view prefabName, PrefabInstance::LoadCallback onLoadComplete) {
  auto& nodes = State().nodes;
  auto found = nodes.find(prefabName);
  if (found == nodes.end()) {
    Init();
    auto node = std::make_shared<PrefabPoolNode>();
    node->Init(std::string(prefabName), State().poolRoot->GetTransform());
    found = nodes.emplace(std::string(prefabName), std::move(node)).first;
  }
  return found->second->CreateInstance(std::move(onLoadComplete));
}

void PrefabPool::Destroy() {
  // The map is emptied before any node is destroyed, so a request made meanwhile cannot change the
  // map being walked.
  auto nodes = std::move(State().nodes);
  State().nodes.clear();
  for (const auto& [name, node] : nodes) node->Destroy();
}

}  // namespace Framework
