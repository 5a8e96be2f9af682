#pragma once
// Every registered type, by full name and by C++ type. Types register from their modules'
// RegisterTypes() or when first asked for; lookups may come from any thread.

#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/type_info.h"

namespace Engine {

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  // Takes ownership of a type built by TypeBuilder. Registering a second type under a full name
  // already taken is a bug in our code and aborts.
  const TypeInfo& Add(std::unique_ptr<TypeInfo> type);

  const TypeInfo* Find(std::string_view fullName) const;
  const TypeInfo* Find(std::type_index cppType) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }

  // Types of one module in registration order.
  std::vector<const TypeInfo*> TypesOf(ModuleId module) const;
  // All types, module by module in the fixed load order.
  std::vector<const TypeInfo*> AllTypes() const;
  // The first type in module load order whose full name, or short name, matches.
  const TypeInfo* FindInModule(ModuleId module, std::string_view name) const;

 private:
  TypeRegistry() = default;

  mutable std::shared_mutex mMutex;
  std::vector<std::unique_ptr<TypeInfo>> mTypes;
  std::unordered_map<std::string, const TypeInfo*> mByName;
  std::unordered_map<std::type_index, const TypeInfo*> mByCppType;
};

}  // namespace Engine
