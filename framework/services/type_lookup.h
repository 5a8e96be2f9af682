#pragma once
// Finds registered classes by name for Utility's look-up and creation helpers. The modules of the
// registry are the runtime's assemblies; the list of loaded ones (those holding any class) is
// taken at the first search and kept. Utility holds the one instance of the process.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/type_info.h"

namespace Framework {

class TypeLookup {
 public:
  // While no game module is known, the first loaded module holding `fullName` becomes it; a miss
  // sets nothing. Once it is known, only the game module is searched.
  const Engine::TypeInfo* FindGameType(std::string_view fullName);
  // A framework class by full name, then "Full.Name" among the framework's and the engine's
  // classes or "Full.Name, Module" in that module.
  const Engine::TypeInfo* Resolve(std::string_view typeName) const;
  // Resolve, then every loaded module in load order.
  const Engine::TypeInfo* ResolveAnywhere(std::string_view typeName);

  std::optional<Engine::ModuleId> GameModule() const { return mGameAssembly; }

 private:
  const std::vector<Engine::ModuleId>& LoadedModules();

  std::optional<Engine::ModuleId> mGameAssembly;
  std::optional<std::vector<Engine::ModuleId>> mAssemblies;
};

}  // namespace Framework
