/*
 * Holds the types of the process: Add stores the owning pointer in mTypes and indexes the raw
 * pointer by full name and by C++ type, under an exclusive lock. The Find overloads and TypesOf
 * take a shared lock, so readers do not block each other. AllTypes and FindInModule work on the
 * lists that TypesOf returns.
 */
#include "engine/core/type_registry.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace Engine {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry* sInstance = new TypeRegistry();  // never destroyed: types outlive every user
  return *sInstance;
}

const TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> type) {
  std::unique_lock lock(mMutex);
  if (mByName.count(type->FullName()) != 0) {
    std::fprintf(stderr, "type registered twice: %s\n", type->FullName().c_str());
    std::abort();
  }
  // Taken before the move empties `type`. The address stays valid when mTypes grows, because
  // growth moves the unique_ptrs and not the types.
  const TypeInfo* added = type.get();
  mByName.emplace(added->FullName(), added);
  mByCppType.emplace(added->CppType(), added);
  mTypes.push_back(std::move(type));
  return *added;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) const {
  std::shared_lock lock(mMutex);
  auto it = mByName.find(std::string(fullName));
  return it == mByName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index cppType) const {
  std::shared_lock lock(mMutex);
  auto it = mByCppType.find(cppType);
  return it == mByCppType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::TypesOf(ModuleId module) const {
  std::shared_lock lock(mMutex);
  std::vector<const TypeInfo*> result;
  for (const auto& type : mTypes) {
    if (type->Module() == module) result.push_back(type.get());
  }
  return result;
}

std::vector<const TypeInfo*> TypeRegistry::AllTypes() const {
  std::vector<const TypeInfo*> result;
  // No lock is held here, since TypesOf locks mMutex itself and one thread must not lock a
  // std::shared_mutex twice.
  for (ModuleId module : kModuleLoadOrder) {
    auto types = TypesOf(module);
    result.insert(result.end(), types.begin(), types.end());
  }
  return result;
}

const TypeInfo* TypeRegistry::FindInModule(ModuleId module, std::string_view name) const {
  for (const TypeInfo* type : TypesOf(module)) {
    if (type->FullName() == name || type->Name() == name) return type;
  }
  return nullptr;
}

}  // namespace Engine
