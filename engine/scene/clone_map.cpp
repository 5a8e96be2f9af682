/*
 * Keys each copy by its original's address; adding the same original again replaces the copy, and
 * null finds nothing.
 */
#include "engine/scene/clone_map.h"

namespace Engine {

void CloneMap::Add(const Object& original, std::shared_ptr<Object> copy) {
  mCopies[&original] = std::move(copy);
}

std::shared_ptr<Object> CloneMap::Find(const Object* original) const {
  if (!original) return nullptr;
  auto found = mCopies.find(original);
  return found == mCopies.end() ? nullptr : found->second;
}

}  // namespace Engine
