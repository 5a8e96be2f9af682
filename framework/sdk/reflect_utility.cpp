/*
 * Turns a class name into a live object in two stages: a search for its type, then checks on that
 * type before it is created. The overload that takes a name does the search and hands the type to
 * the other overload, which does the rest. Callers need only test the returned pointer.
 */
#include "framework/sdk/reflect_utility.h"

#include <string>

#include "engine/core/type_registry.h"
#include "framework/core/log.h"

ENGINE_REGISTER(Framework::Sdk::ReflectUtility, "Framework.Sdk.ReflectUtility", Sdk, .AsStatic())

namespace Framework::Sdk {

namespace {

// The modules holding any class, taken at the first search and kept for the run.
const std::vector<Engine::ModuleId>& LoadedAssemblies() {
  // A module that holds no types at that moment stays out of later searches, so types must be
  // registered before the first one.
  static const std::vector<Engine::ModuleId> sAssemblies = [] {
    std::vector<Engine::ModuleId> loaded;
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
    for (Engine::ModuleId module : Engine::kModuleLoadOrder) {
      if (!registry.TypesOf(module).empty()) loaded.push_back(module);
    }
    return loaded;
  }();
  return sAssemblies;
}

// The registry finds by name alone, so the module test is what limits the search: a class of the
// Engine module gives null when asked for in Sdk.
const Engine::TypeInfo* FindByFullName(Engine::ModuleId module, std::string_view fullName) {
  const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(fullName);
  return type && type->Module() == module ? type : nullptr;
}

}  // namespace

Engine::ObjectPtr ReflectUtility::CreateDerivedInstance(const Engine::TypeInfo& base,
                                                        std::string_view derivedClassFullName) {
  if (derivedClassFullName.empty()) {
    Log::Error("Null derivedClassName");
    return nullptr;
  }
  const Engine::TypeInfo* type = FindByFullName(Engine::ModuleId::Sdk, derivedClassFullName);
  if (!type) type = FindByFullName(Engine::ModuleId::Engine, derivedClassFullName);
  if (!type) {
    // Filled by the search because its signature asks for it; only the type matters here.
    std::optional<Engine::ModuleId> assembly;
    type = GetTypeInAssembies(derivedClassFullName, assembly);
  }
  if (!type) {
    Log::Error("Class " + std::string(derivedClassFullName) + " not exist");
    return nullptr;
  }
  return CreateDerivedInstance(base, *type);
}

Engine::ObjectPtr ReflectUtility::CreateDerivedInstance(const Engine::TypeInfo& base,
                                                        const Engine::TypeInfo& type) {
  // Tested before creation, so no constructor of an unrelated class runs. The base class itself
  // passes this test.
  if (!type.IsAssignableTo(base)) {
    Log::Error("Class " + type.FullName() + " not derived from " + base.FullName());
    return nullptr;
  }
  if (!type.CanCreate()) {
    Log::Error("Class " + type.FullName() + " cannot be created without arguments");
    return nullptr;
  }
  return type.CreateInstance();
}

const Engine::TypeInfo* ReflectUtility::GetTypeInAssembies(
    std::string_view fullName, std::optional<Engine::ModuleId>& assembly) {
  // Cleared first, so that a failed search does not leave an earlier module in the caller's
  // variable.
  assembly.reset();
  for (Engine::ModuleId module : LoadedAssemblies()) {
    if (const Engine::TypeInfo* type = FindByFullName(module, fullName)) {
      assembly = module;
      return type;
    }
  }
  return nullptr;
}

}  // namespace Framework::Sdk
