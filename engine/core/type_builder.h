#pragma once
// Builds the TypeInfo of a C++ class; used through ENGINE_REGISTER beside the class's definition:
//
//   class AsyncOpDummy : public AsyncOpBase {
//     ENGINE_OBJECT(AsyncOpDummy)
//    public: ...
//   };
//   ENGINE_REGISTER(Framework::AsyncOpDummy, "Framework.AsyncOpDummy", Framework,
//                   .Base<Framework::AsyncOpBase>())
//
// Interfaces and static classes that are not Objects use ENGINE_TYPE in their body and
// .AsInterface() or .AsStatic() in the registration.
//
// The line is all a new class needs: the module's RegisterTypes(), which the build writes from
// the ENGINE_REGISTER lines of the module's sources, registers it (see registration.h). The type
// also registers the first time StaticType() is asked for, bases first.

#include <memory>
#include <type_traits>
#include <typeindex>

#include "engine/core/registration.h"
#include "engine/core/type_info.h"
#include "engine/core/type_registry.h"

namespace Engine {

template <class T>
class TypeBuilder {
 public:
  TypeBuilder(std::string fullName, ModuleId module)
      : mType(new TypeInfo(std::move(fullName), module, std::type_index(typeid(T)))) {
    mType->mAbstract = std::is_abstract_v<T>;
    if constexpr (std::is_base_of_v<Object, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>) {
      mType->mFactory = [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
    }
  }

  template <class B>
  TypeBuilder&& Base() && {
    static_assert(std::is_base_of_v<B, T>, "a registered base must be a C++ base");
    mType->mBases.push_back(&B::StaticType());
    return std::move(*this);
  }

  template <class I>
  TypeBuilder&& Implements() && {
    static_assert(std::is_base_of_v<I, T>, "a registered interface must be a C++ base");
    mType->mInterfaces.push_back(&I::StaticType());
    return std::move(*this);
  }

  TypeBuilder&& AsInterface() && {
    mType->mKind = TypeKind::Interface;
    mType->mAbstract = true;
    mType->mFactory = nullptr;
    return std::move(*this);
  }

  TypeBuilder&& AsStatic() && {
    mType->mKind = TypeKind::Static;
    mType->mAbstract = true;
    mType->mFactory = nullptr;
    return std::move(*this);
  }

  // A static field read through a getter each time it is asked for.
  TypeBuilder&& Static(std::string name, TypeInfo::StaticGetter get) && {
    mType->mStaticFields.push_back({std::move(name), std::move(get)});
    return std::move(*this);
  }

  // A static field bound to a variable; reads see its current value.
  template <class V>
  TypeBuilder&& StaticVar(std::string name, V* variable) && {
    return std::move(*this).Static(std::move(name), [variable] { return std::any(*variable); });
  }

  const TypeInfo& Register() && {
    mType->CollectAncestors();
    return TypeRegistry::Instance().Add(std::move(mType));
  }

 private:
  std::unique_ptr<TypeInfo> mType;
};

}  // namespace Engine

// In the body of a class derived from Engine::Object; leaves the access at private.
#define ENGINE_OBJECT(Class)                                            \
 public:                                                                \
  static const ::Engine::TypeInfo& StaticType();                        \
  const ::Engine::TypeInfo& GetType() const override { return StaticType(); } \
                                                                        \
 private:

// In the body of an interface or static class that is not an Object.
#define ENGINE_TYPE(Class)                     \
 public:                                       \
  static const ::Engine::TypeInfo& StaticType(); \
                                               \
 private:

// At global scope in the class's source file, once per class. Its bases register first because
// the builder asks for them.
#define ENGINE_REGISTER(Class, FullName, Module, ...)                                        \
  const ::Engine::TypeInfo& Class::StaticType() {                                            \
    static const ::Engine::TypeInfo& sInfo =                                                 \
        ::Engine::TypeBuilder<Class>(FullName, ::Engine::ModuleId::Module) __VA_ARGS__.Register(); \
    return sInfo;                                                                            \
  }                                                                                          \
  template <>                                                                                \
  void Engine::Registration<"type:" #Class>() {                                              \
    Class::StaticType();                                                                     \
  }
