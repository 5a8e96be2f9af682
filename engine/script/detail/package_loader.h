#pragma once
// Internal to engine/script. Loads the chunks of a script package into a domain's module table, and
// the `require` searcher that finds them there. Chunks are loaded in binary mode only: a package is
// data, and text arriving in one is refused.

#include <cstdint>
#include <lua.hpp>
#include <span>
#include <string>

#include "engine/script/script_package.h"

namespace Engine::Script {

class PackageLoader {
 public:
  // All chunks of `image` (stripped), or of `symbols` (debug) when given, or none: on any
  // failure the module table is untouched and `error` says why.
  static bool Load(lua_State* state, int modules, std::span<const std::uint8_t> image,
                   std::span<const std::uint8_t> symbols, const PackageTrust& trust,
                   std::string& error);

  // Replaces the file and native searchers of `require` by one over the module table.
  static void InstallSearcher(lua_State* state, int modules);
};

}  // namespace Engine::Script
