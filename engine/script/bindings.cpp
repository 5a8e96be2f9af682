/*
 * Finds declarations by linear search, classes by TypeInfo address and enums by type_index, and
 * appends one when none matches. Entries sit behind shared_ptr, so the references handed to
 * builders survive growth of the vectors.
 */
#include "engine/script/bindings.h"

#include <algorithm>

namespace Engine::Script {

EnumNames Bindings::EnumNameMap() const {
  EnumNames names;
  for (const auto& binding : mEnums) names.emplace(binding->type, binding->fullName);
  return names;
}

ClassBinding& Bindings::ClassFor(const TypeInfo& type, ClassKind kind, bool& created) {
  auto it = std::find_if(mClasses.begin(), mClasses.end(),
                         [&type](const auto& binding) { return binding->type == &type; });
  created = it == mClasses.end();
  if (!created) return **it;
  return *mClasses.emplace_back(std::make_shared<ClassBinding>(type, kind));
}

EnumBinding& Bindings::EnumFor(std::string fullName, std::type_index type) {
  auto it = std::find_if(mEnums.begin(), mEnums.end(),
                         [type](const auto& binding) { return binding->type == type; });
  // A repeated enum keeps its first full name; the one passed now is dropped.
  if (it != mEnums.end()) return **it;
  return *mEnums.emplace_back(
      std::make_shared<EnumBinding>(EnumBinding{std::move(fullName), type, {}}));
}

}  // namespace Engine::Script
