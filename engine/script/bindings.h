#pragma once
// A set of binding declarations: each class's Bind function adds its own, one list per layer
// calls them all, and a domain installs the set (ScriptDomain::Install). The set knows nothing
// of any interpreter, so the listing can be written without one.

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/script/class_binding.h"
#include "engine/script/class_builder.h"
#include "engine/script/enum_binding.h"
#include "engine/script/enum_builder.h"
#include "engine/script/type_naming.h"

namespace Engine::Script {

class Bindings {
 public:
  // The declaration of T, made on first use; later calls add to it.
  template <class T>
  ClassBuilder<T> Class() {
    bool created = false;
    ClassBinding& binding = ClassFor(T::StaticType(), ClassBuilder<T>::KindOf(), created);
    if (created) ClassBuilder<T>::Prepare(binding);
    return ClassBuilder<T>(binding);
  }

  template <class E>
  EnumBuilder<E> Enum(std::string fullName) {
    return EnumBuilder<E>(EnumFor(std::move(fullName), typeid(E)));
  }

  const std::vector<std::shared_ptr<ClassBinding>>& Classes() const { return mClasses; }
  const std::vector<std::shared_ptr<EnumBinding>>& Enums() const { return mEnums; }
  EnumNames EnumNameMap() const;

 private:
  ClassBinding& ClassFor(const TypeInfo& type, ClassKind kind, bool& created);
  EnumBinding& EnumFor(std::string fullName, std::type_index type);

  std::vector<std::shared_ptr<ClassBinding>> mClasses;
  std::vector<std::shared_ptr<EnumBinding>> mEnums;
};

}  // namespace Engine::Script
