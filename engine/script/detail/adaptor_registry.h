#pragma once
// Internal to engine/script. The cross-binding adaptors of a domain and the adaptor instances alive
// for script tables. A table handed to native code twice gets the same instance while native code
// holds it; the map holds instances weakly, so a table whose instance is gone gets a new one.

#include <lua.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/script/adaptor_instance.h"
#include "engine/script/cross_binding_adaptor.h"

namespace Engine::Script {

class ScriptDomain;

class AdaptorRegistry {
 public:
  void Add(std::shared_ptr<CrossBindingAdaptor> adaptor);

  // The adaptor instance for the table at `index` where `expected` is wanted; null when no
  // adaptor serves `expected`.
  std::shared_ptr<Object> Adapt(lua_State* state, int index, const TypeInfo& expected,
                                ScriptDomain& domain);

 private:
  const CrossBindingAdaptor* Serving(const TypeInfo& expected) const;
  void Prune();

  std::vector<std::shared_ptr<CrossBindingAdaptor>> mAdaptors;
  std::unordered_map<const void*, std::weak_ptr<AdaptorInstance>> mLive;
  std::size_t mPruneAt = 64;
};

}  // namespace Engine::Script
