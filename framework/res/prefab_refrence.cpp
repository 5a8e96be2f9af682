/*
 * A component that carries a class name and a list of named object references, read by name or in
 * list order. The two Fields methods describe the stored data to the field registry. Lookups by
 * name go through an index that the first one builds.
 */
#include "framework/res/prefab_refrence.h"

#include "engine/assets/field_registry.h"
#include "engine/scene/clone_map.h"

ENGINE_REGISTER(Framework::PrefabRefrence, "Framework.PrefabRefrence", Framework,
                .Base<Engine::Component>())
ENGINE_FIELDS(Framework::PrefabRefrence)

namespace Framework {

void PrefabRefrence::Property::Fields(Engine::RecordFields<Property>& fields) {
  fields.Field("Name", &Property::Name).Field("Value", &Property::Value);
}

void PrefabRefrence::Fields(Engine::RecordFields<PrefabRefrence>& fields) {
  fields.Field("mProperties", &PrefabRefrence::mProperties)
      .Field("mRefClassName", &PrefabRefrence::mRefClassName);
}

std::optional<std::string> PrefabRefrence::GetRefClassName() const {
  if (mRefClassName.empty()) return std::nullopt;
  return mRefClassName;
}

// The result depends on the name alone, and an unknown name gives null, just as in TryGetProperty.
std::shared_ptr<Engine::Object> PrefabRefrence::GetProperty(const Engine::TypeInfo& type,
                                                            std::string_view name) {
  return TryGetProperty(type, name);
}

std::shared_ptr<Engine::Object> PrefabRefrence::TryGetProperty(const Engine::TypeInfo& /*type*/,
                                                               std::string_view name) {
  if (!mCacheBuilt) {
    for (std::size_t i = 0; i < mProperties.size(); ++i) {
      // try_emplace keeps the first of equal names: for "icon", "title", "icon" the index holds
      // icon at 0 and title at 1, and the last entry is reached only through ForEachProperties.
      mCachedProperties.try_emplace(mProperties[i].Name, i);
    }
    mCacheBuilt = true;
  }
  auto found = mCachedProperties.find(name);
  return found == mCachedProperties.end() ? nullptr : mProperties[found->second].Value;
}

void PrefabRefrence::ForEachProperties(const PropertyAction& action) const {
  if (!action) return;
  for (const Property& property : mProperties) action(property.Name, property.Value);
}

// Replaces only the values. Names and order stay as they are, so an index built earlier still
// fits, because it stores positions and not objects.
void PrefabRefrence::RemapReferences(const Engine::CloneMap& map) {
  for (Property& property : mProperties) map.Remap(property.Value);
}

}  // namespace Framework
