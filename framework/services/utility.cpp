/*
 * Turns class names into type descriptions and those into objects, and hands out one shared random
 * source. Name look-ups go through a single TypeLookup, and every creating overload ends in
 * CreateInstance(const TypeInfo&), which refuses a class that cannot be created. The derived
 * variants test the type against the base before that step.
 */
#include "framework/services/utility.h"

#include <string>

#include "framework/core/log.h"
#include "framework/services/game_name_space.h"
#include "framework/services/type_lookup.h"

ENGINE_REGISTER(Framework::Utility, "Framework.Utility", Framework, .AsStatic())

namespace Framework {

namespace {

TypeLookup& Lookup() {
  static TypeLookup sLookup;
  return sLookup;
}

}  // namespace

Framework::Random& Utility::Random() {
  // The const covers only the pointer: callers get a mutable generator, and a draw by one caller
  // changes what the next one sees.
  static const auto sRandom = std::make_shared<Framework::Random>();
  return *sRandom;
}

const Engine::TypeInfo* Utility::GetTypeInGameAssembly(std::string_view className) {
  // An empty name would otherwise become GameNameSpace plus a bare dot, which passes the empty
  // check of the full-name function.
  if (className.empty()) return nullptr;
  std::string fullName(GameNameSpace);
  fullName.append(".").append(className);
  return GetTypeInGameAssemblyByFullName(fullName);
}

const Engine::TypeInfo* Utility::GetTypeInGameAssemblyByFullName(std::string_view fullName) {
  return fullName.empty() ? nullptr : Lookup().FindGameType(fullName);
}

Engine::ObjectPtr Utility::CreateInstance(std::string_view typeName) {
  const Engine::TypeInfo* type = Lookup().Resolve(typeName);
  return type ? CreateInstance(*type) : nullptr;
}

Engine::ObjectPtr Utility::CreateInstance(const Engine::TypeInfo& type) {
  if (!type.CanCreate()) {
    Log::Error("Class {0} cannot be created: it is abstract or has no parameterless constructor.",
               type.FullName());
    return nullptr;
  }
  return type.CreateInstance();
}

Engine::ObjectPtr Utility::CreateDerivedInstance(const Engine::TypeInfo& base,
                                                 std::string_view fullName) {
  if (fullName.empty()) return nullptr;
  const Engine::TypeInfo* type = Lookup().ResolveAnywhere(fullName);
  return type ? CreateDerivedInstance(base, *type) : nullptr;
}

Engine::ObjectPtr Utility::CreateDerivedInstance(const Engine::TypeInfo& base,
                                                 const Engine::TypeInfo& type) {
  // Tested before construction, so the constructor of an unrelated class does not run.
  if (!type.IsAssignableTo(base)) {
    Log::Error("Class {0} not derived from {1}", type.FullName(), base.FullName());
    return nullptr;
  }
  return CreateInstance(type);
}

}  // namespace Framework
