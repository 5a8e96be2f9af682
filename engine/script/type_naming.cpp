/*
 * Resolves enumeration names through the optional map and demangles C++ type names, with a
 * fallback when either lookup fails.
 */
#include "engine/script/type_naming.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine::Script {

std::string TypeNaming::Enum(std::type_index type, std::string fallback) const {
  if (mEnums == nullptr) return fallback;
  auto it = mEnums->find(type);
  return it == mEnums->end() ? fallback : it->second;
}

std::string TypeNaming::Demangled(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so std::free must release it.
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace Engine::Script
