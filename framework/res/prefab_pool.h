#pragma once
// The object template pool: hands out instances of templates by name and takes them back for
// reuse. Each template name gets a PrefabPoolNode that loads the template once and keeps it
// loaded until Destroy; released instances wait deactivated under a holder object below the
// root holder "PrefabPool", which is kept across scene changes.
//
//   auto coin = PrefabPool::CreateInstance("fx/coin", [&] { coin->Transform()->SetParent(hud); });
//   ...
//   coin->Release();
//
// Main thread only.

#include <memory>
#include <string_view>

#include "engine/core/type_builder.h"
#include "framework/res/prefab_instance.h"

namespace Framework {

class PrefabPool {
  ENGINE_TYPE(PrefabPool)

 public:
  PrefabPool() = delete;

  // Creates the root holder unless it exists.
  static void Init();
  // Never null. The instance becomes ready in a later frame, when the template has loaded;
  // `onLoadComplete` (may be empty) runs then. Creates the root holder if Init has not.
  static std::shared_ptr<PrefabInstance> CreateInstance(
      std::string_view prefabName, PrefabInstance::LoadCallback onLoadComplete = nullptr);
  // Destroys every node, with its clones, and releases their templates.
  static void Destroy();
};

}  // namespace Framework
