#pragma once
// A component that templates carry to hand named object references, and the name of the script
// class that drives them, to the code that uses an instance:
//
//   {"$type": "Framework.PrefabRefrence", "mRefClassName": "Game.HeroView",
//    "mProperties": [{"Name": "hand", "Value": {"path": "arm/hand"}},
//                    {"Name": "icon", "Value": {"asset": "ui/coin.sp"}}]}
//
// Each instance reads its own references, so they point into that instance's tree.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/record_fields.h"
#include "engine/core/delegate.h"
#include "engine/core/type_info.h"
#include "engine/scene/component_of.h"

namespace Framework {

class PrefabRefrence : public Engine::ComponentOf<PrefabRefrence> {
  ENGINE_OBJECT(PrefabRefrence)

 public:
  struct Property {
    std::string Name;
    std::shared_ptr<Engine::Object> Value;

    static void Fields(Engine::RecordFields<Property>& fields);
  };

  using PropertyAction =
      Engine::Delegate<void(const std::string& name, const std::shared_ptr<Engine::Object>& value)>;

  PrefabRefrence() = default;
  PrefabRefrence(const PrefabRefrence&) = default;

  // None when no class name is set.
  std::optional<std::string> GetRefClassName() const;
  // The object listed under `name`, or null; a missing name is not reported. The type is taken
  // for the script's sake and does not narrow the lookup. When a name is listed twice, the first
  // entry counts.
  std::shared_ptr<Engine::Object> GetProperty(const Engine::TypeInfo& type, std::string_view name);
  std::shared_ptr<Engine::Object> TryGetProperty(const Engine::TypeInfo& type,
                                                 std::string_view name);
  // In the order the properties are listed.
  void ForEachProperties(const PropertyAction& action) const;

  void RemapReferences(const Engine::CloneMap& map) override;
  static void Fields(Engine::RecordFields<PrefabRefrence>& fields);

 private:
  std::vector<Property> mProperties;
  std::string mRefClassName;
  // Name to index in mProperties, so that copies keep a valid cache.
  std::map<std::string, std::size_t, std::less<>> mCachedProperties;
  bool mCacheBuilt = false;
};

}  // namespace Framework
