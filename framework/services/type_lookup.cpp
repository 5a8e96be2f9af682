/*
 * Resolves class names to registered types, one module at a time, by asking the registry and then
 * checking which module owns the result. Resolve handles names with a module and bare framework or
 * engine names; ResolveAnywhere widens a miss to the loaded modules. FindGameType remembers the
 * module of its first hit, so its later answers depend on earlier calls.
 */
#include "framework/services/type_lookup.h"

#include "engine/core/type_registry.h"

namespace Framework {

namespace {

// Class full names are unique across modules, so a module holds a name exactly when the one
// class of that name was registered by it.
const Engine::TypeInfo* FindIn(Engine::ModuleId module, std::string_view fullName) {
  const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(fullName);
  return type && type->Module() == module ? type : nullptr;
}

// Strips spaces only, not tabs. Blank text returns early because substr with npos as its start
// would throw.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<Engine::ModuleId> ModuleNamed(std::string_view name) {
  for (Engine::ModuleId module : Engine::kModuleLoadOrder) {
    if (Engine::ModuleName(module) == name) return module;
  }
  return std::nullopt;
}

// "Full.Name, Module[, more]": the class in that module.
const Engine::TypeInfo* FindQualified(std::string_view typeName, std::size_t comma) {
  // For "Game.LookupEntry, Game, x" the comma is at 16, the rest is " Game, x", and cutting at its
  // next comma and trimming leaves "Game". Without a second comma, find gives npos and the whole
  // rest is taken.
  std::string_view rest = typeName.substr(comma + 1);
  const auto module = ModuleNamed(Trim(rest.substr(0, rest.find(','))));
  return module ? FindIn(*module, Trim(typeName.substr(0, comma))) : nullptr;
}

}  // namespace

const Engine::TypeInfo* TypeLookup::FindGameType(std::string_view fullName) {
  // A miss here is final: other modules are not tried once the game module is set.
  if (mGameAssembly) return FindIn(*mGameAssembly, fullName);
  for (Engine::ModuleId module : LoadedModules()) {
    if (const Engine::TypeInfo* type = FindIn(module, fullName)) {
      mGameAssembly = module;
      return type;
    }
  }
  return nullptr;
}

const Engine::TypeInfo* TypeLookup::Resolve(std::string_view typeName) const {
  // A qualified name is sought in the named module alone; an unknown module or a miss gives null
  // with no fall-back to the framework or engine.
  if (const auto comma = typeName.find(','); comma != std::string_view::npos) {
    return FindQualified(typeName, comma);
  }
  if (const Engine::TypeInfo* type = FindIn(Engine::ModuleId::Framework, typeName)) return type;
  return FindIn(Engine::ModuleId::Engine, typeName);
}

const Engine::TypeInfo* TypeLookup::ResolveAnywhere(std::string_view typeName) {
  if (const Engine::TypeInfo* type = Resolve(typeName)) return type;
  // Framework and engine may be asked a second time here, which cannot change the result for a
  // bare name.
  for (Engine::ModuleId module : LoadedModules()) {
    if (const Engine::TypeInfo* type = FindIn(module, typeName)) return type;
  }
  return nullptr;
}

const std::vector<Engine::ModuleId>& TypeLookup::LoadedModules() {
  // A module that registers its first class after this point stays out of the list, so the first
  // search should come after registration.
  if (!mAssemblies) {
    mAssemblies.emplace();
    for (Engine::ModuleId module : Engine::kModuleLoadOrder) {
      if (!Engine::TypeRegistry::Instance().TypesOf(module).empty()) mAssemblies->push_back(module);
    }
  }
  return *mAssemblies;
}

}  // namespace Framework
