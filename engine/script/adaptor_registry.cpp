#include "engine/script/detail/adaptor_registry.h"

#include "engine/script/conversion_error.h"

namespace Engine::Script {

void AdaptorRegistry::Add(std::shared_ptr<CrossBindingAdaptor> adaptor) {
  mAdaptors.push_back(std::move(adaptor));
}

const CrossBindingAdaptor* AdaptorRegistry::Serving(const TypeInfo& expected) const {
  // A table passed as a plain object stays a script object.
  if (&expected == &Object::StaticType()) return nullptr;
  // Adaptors are tried in the order they were added, so the first that fits wins.
  for (const auto& adaptor : mAdaptors) {
    if (adaptor->BaseType().IsAssignableTo(expected)) return adaptor.get();
  }
  return nullptr;
}

std::shared_ptr<Object> AdaptorRegistry::Adapt(lua_State* state, int index,
                                               const TypeInfo& expected, ScriptDomain& domain) {
  const CrossBindingAdaptor* adaptor = Serving(expected);
  if (adaptor == nullptr) return nullptr;
  const void* key = lua_topointer(state, index);
  if (auto live = mLive[key].lock(); live && live->GetType().IsAssignableTo(expected)) return live;
  std::shared_ptr<AdaptorInstance> created =
      adaptor->CreateInstance(domain, ScriptObject::FromStack(state, index));
  if (!created || !created->GetType().IsAssignableTo(expected)) {
    throw ConversionError("the adaptor for " + adaptor->BaseType().FullName() + " made no " +
                          expected.FullName());
  }
  mLive[key] = created;
  Prune();
  return created;
}

void AdaptorRegistry::Prune() {
  if (mLive.size() < mPruneAt) return;
  std::erase_if(mLive, [](const auto& entry) { return entry.second.expired(); });
  // The limit follows the survivors, so the next sweep waits until the map has grown again: 50
  // left give 100, 10 left give 64.
  mPruneAt = std::max<std::size_t>(64, mLive.size() * 2);
}

}  // namespace Engine::Script
