#include "engine/script/delegate_shapes.h"

#include "engine/script/detail/domain_core.h"

namespace Engine::Script {

void DelegateShapes::Add(Key key, TypeDescriber describe) {
  // A repeated key keeps its first describer and its place, so mOrder lists each key once and
  // Names always finds it.
  if (mShapes.emplace(key, describe).second) mOrder.push_back(key);
}

std::vector<TypeDescriber> DelegateShapes::Describers() const {
  std::vector<TypeDescriber> describers;
  for (const Key& key : mOrder) describers.push_back(mShapes.at(key));
  return describers;
}

void DelegateShapes::Require(lua_State* state, Key key, TypeDescriber describe) {
  DomainCore& core = DomainCore::From(state);
  if (core.Shapes().Contains(key)) return;
  TypeNaming naming(NameStyle::Shape, &core.Classes().Enums());
  throw ConversionError("no delegate shape registered for " + describe(naming));
}

const void* DelegateShapes::RequireConverter(lua_State* state, std::type_index target,
                                             TypeDescriber describe) {
  DomainCore& core = DomainCore::From(state);
  auto it = core.Shapes().mConverters.find(target);
  // The map keeps ownership; Convert casts the pointer back to the Converter type stored under the
  // same typeid.
  if (it != core.Shapes().mConverters.end()) return it->second.get();
  TypeNaming naming(NameStyle::Shape, &core.Classes().Enums());
  throw ConversionError("no delegate converter registered for " + describe(naming));
}

}  // namespace Engine::Script
