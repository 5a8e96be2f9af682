/*
 * Supplies type and parameter names for written-out signatures, using optional tables held by
 * pointer; a null table means the fallback is used or nothing is recorded.
 */
#include "engine/script/type_naming.h"

namespace Engine::Script {

std::string TypeNaming::Enum(std::type_index type, std::string fallback) const {
  if (mEnums == nullptr) return fallback;
  auto it = mEnums->find(type);
  return it == mEnums->end() ? fallback : it->second;
}

// Also notes the class in the shared set, so its owner can see which classes were named.
std::string TypeNaming::Class(const TypeInfo& type) const {
  if (mClasses != nullptr) mClasses->insert(&type);
  return type.FullName();
}

TypeNaming TypeNaming::WithParamNames(const std::vector<std::string>* names) const {
  TypeNaming naming = *this;
  naming.mParamNames = names;
  return naming;
}

// Positions start at zero but fallback names at one: position 0 gives "p1".
std::string TypeNaming::ParamName(std::size_t position) const {
  if (mParamNames != nullptr && position < mParamNames->size()) return (*mParamNames)[position];
  return "p" + std::to_string(position + 1);
}

}  // namespace Engine::Script
