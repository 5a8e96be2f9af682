#pragma once
// Internal to engine/script. The classes and enumerations one domain installed, by type, with their
// Lua tables. Boxes of an object take the object's own bound class or its nearest bound base; the
// answer is cached per type until the next install.

#include <lua.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/script/bindings.h"
#include "engine/script/detail/installed_class.h"
#include "engine/script/type_naming.h"

namespace Engine::Script {

class ClassRegistry {
 public:
  void Install(lua_State* state, const Bindings& bindings);

  const InstalledClass* Exact(const TypeInfo& type) const;
  // Never null once Engine.Object is installed.
  const InstalledClass* ForObject(const TypeInfo& type);

  const EnumNames& Enums() const { return mEnumNames; }
  // What was installed, in order, for the listing.
  const std::vector<std::shared_ptr<const ClassBinding>>& ClassOrder() const { return mClassOrder; }
  const std::vector<std::shared_ptr<EnumBinding>>& EnumOrder() const { return mEnumOrder; }

 private:
  void InstallEnum(lua_State* state, const EnumBinding& binding);
  void InstallClass(lua_State* state, const ClassBinding& declared);
  void Rebuild(lua_State* state, InstalledClass& installed);

  std::unordered_map<const TypeInfo*, std::unique_ptr<InstalledClass>> mClasses;
  std::vector<std::shared_ptr<const ClassBinding>> mClassOrder;
  std::vector<std::shared_ptr<EnumBinding>> mEnumOrder;
  std::unordered_map<const TypeInfo*, const InstalledClass*> mForObject;
  EnumNames mEnumNames;
};

}  // namespace Engine::Script
