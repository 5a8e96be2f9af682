#pragma once
// Declares the script face of a class T inside its Bind function:
//
//   void AsyncOpRef::Bind(Engine::Script::Bindings& bindings) {
//     bindings.Class<AsyncOpRef>()
//         .ReleaseMethod("Release", &AsyncOpRef::Release)
//         .Method("GetSubResult", &AsyncOpRef::GetSubResult, {"index"})
//         .Property("Valid", &AsyncOpRef::Valid)
//         .Property("Result", &AsyncOpRef::Result);
//   }
//
// Functions are function pointers, member pointers or captureless lambdas. An instance method
// may also be a free function whose first parameter is the object. Parameter names are for the
// listing only; a callback parameter names its own parameters too ("handler(e)"), and so does
// a property of a callback type ("Success(success)"). A class with a const `IsDestroyed()` reports
// destroyed objects on its own; GoneWhen names another check.

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/script/class_binding.h"
#include "engine/script/function_thunk.h"

namespace Engine::Script {

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassBinding& binding) : mBinding(binding) {}

  // The defaults of a new binding for T: its kind and how its boxes behave.
  static void Prepare(ClassBinding& binding);
  static ClassKind KindOf();

  template <class F>
  ClassBuilder& StaticMethod(std::string name, F function,
                             std::vector<std::string> paramNames = {}) {
    auto plain = Detail::Normalize(function);
    using P = decltype(plain);
    mBinding.statics.push_back(Function<P>(std::move(name), &Detail::Thunk<Detail::FreeInvoker<P>>,
                                           plain, std::move(paramNames), 0));
    return *this;
  }

  template <class F>
  ClassBuilder& Method(std::string name, F method, std::vector<std::string> paramNames = {}) {
    auto plain = Detail::Normalize(method);
    using P = decltype(plain);
    if constexpr (std::is_member_function_pointer_v<P>) {
      mBinding.methods.push_back(Function<P>(std::move(name),
                                             &Detail::Thunk<Detail::MemberInvoker<T, P>>, plain,
                                             std::move(paramNames), 0));
    } else {
      mBinding.methods.push_back(Function<P>(std::move(name),
                                             &Detail::Thunk<Detail::FreeInvoker<P>>, plain,
                                             std::move(paramNames), 1));
    }
    return *this;
  }

  // A method that spends the handle: afterwards the script's value holds nothing, and using it
  // again is an error.
  template <class F>
  ClassBuilder& ReleaseMethod(std::string name, F method,
                              std::vector<std::string> paramNames = {}) {
    auto plain = Detail::Normalize(method);
    using P = decltype(plain);
    static_assert(std::is_member_function_pointer_v<P>, "a releasing method is a member function");
    mBinding.methods.push_back(Function<P>(std::move(name),
                                           &Detail::Thunk<Detail::ReleasingInvoker<T, P>>, plain,
                                           std::move(paramNames), 0));
    return *this;
  }

  // A function written on the raw Lua API, for what the typed forms cannot say (variadic or
  // inspecting arguments). It must not let a Lua error pass through C++ objects it holds.
  ClassBuilder& RawStaticMethod(std::string name, lua_CFunction function,
                                std::vector<ParamDoc> params = {}, TypeDescriber result = nullptr) {
    mBinding.statics.push_back({std::move(name), function, {}, std::move(params), result});
    return *this;
  }

  // A data member reads and writes; a getter alone is read-only.
  template <class G>
  ClassBuilder& Property(std::string name, G getter) {
    PropertyEntry property = Named(name);
    if constexpr (std::is_member_object_pointer_v<G>) {
      using Field = Detail::FieldInvoker<T, G>;
      property.type = &DescribeType<std::remove_cvref_t<decltype(std::declval<T&>().*getter)>>;
      property.getter = &Detail::Thunk<typename Field::Getter>;
      property.getterPayload = Detail::MakePayload(getter);
      property.setter = &Detail::Thunk<typename Field::Setter>;
      property.setterPayload = property.getterPayload;
    } else {
      SetGetter(property, getter);
    }
    mBinding.properties.push_back(std::move(property));
    return *this;
  }

  template <class G, class S>
  ClassBuilder& Property(std::string name, G getter, S setter) {
    PropertyEntry property = Named(name);
    SetGetter(property, getter);
    auto plain = Detail::Normalize(setter);
    property.setter = Accessor<decltype(plain)>();
    property.setterPayload = Detail::MakePayload(plain);
    mBinding.properties.push_back(std::move(property));
    return *this;
  }

  // A pointer to a static variable reads and writes; a getter alone is read-only.
  template <class G>
  ClassBuilder& StaticProperty(std::string name, G getter) {
    PropertyEntry property = Named(name);
    if constexpr (std::is_pointer_v<G> && !std::is_function_v<std::remove_pointer_t<G>>) {
      using Variable = Detail::VariableInvoker<std::remove_pointer_t<G>>;
      property.type = &DescribeType<std::remove_pointer_t<G>>;
      property.getter = &Detail::Thunk<typename Variable::Getter>;
      property.getterPayload = Detail::MakePayload(getter);
      property.setter = &Detail::Thunk<typename Variable::Setter>;
      property.setterPayload = property.getterPayload;
    } else {
      SetStaticGetter(property, getter);
    }
    mBinding.staticProperties.push_back(std::move(property));
    return *this;
  }

  template <class G, class S>
  ClassBuilder& StaticProperty(std::string name, G getter, S setter) {
    PropertyEntry property = Named(name);
    SetStaticGetter(property, getter);
    auto plain = Detail::Normalize(setter);
    property.setter = &Detail::Thunk<Detail::FreeInvoker<decltype(plain)>>;
    property.setterPayload = Detail::MakePayload(plain);
    mBinding.staticProperties.push_back(std::move(property));
    return *this;
  }

  // A static "New" that constructs T from the given parameters.
  template <class... A>
  ClassBuilder& Constructor(std::vector<std::string> paramNames = {}) {
    return StaticMethod("New", &Construct<A...>, std::move(paramNames));
  }

  // Objects for which `Predicate(const T&)` (or the const member `Predicate`) is true count as
  // destroyed: the script may no longer use them.
  template <auto Predicate>
  ClassBuilder& GoneWhen() {
    mBinding.isGone = &GoneBy<Predicate>;
    return *this;
  }

 private:
  static PropertyEntry Named(const std::string& declared) {
    ParamDoc doc = ParamDoc::Declared(declared, nullptr);
    PropertyEntry property;
    property.name = std::move(doc.name);
    property.callbackParams = std::move(doc.callbackParams);
    return property;
  }

  template <class P>
  static lua_CFunction Accessor() {
    if constexpr (std::is_member_function_pointer_v<P>) {
      return &Detail::Thunk<Detail::MemberInvoker<T, P>>;
    } else {
      return &Detail::Thunk<Detail::FreeInvoker<P>>;
    }
  }

  template <class G>
  void SetGetter(PropertyEntry& property, G getter) {
    auto plain = Detail::Normalize(getter);
    using P = decltype(plain);
    property.type = Detail::Callable<P>::Sig::ResultType();
    property.getter = Accessor<P>();
    property.getterPayload = Detail::MakePayload(plain);
  }

  template <class G>
  void SetStaticGetter(PropertyEntry& property, G getter) {
    auto plain = Detail::Normalize(getter);
    using P = decltype(plain);
    property.type = Detail::Callable<P>::Sig::ResultType();
    property.getter = &Detail::Thunk<Detail::FreeInvoker<P>>;
    property.getterPayload = Detail::MakePayload(plain);
  }

  template <class P>
  static FunctionEntry Function(std::string name, lua_CFunction thunk, P function,
                                std::vector<std::string> paramNames, std::size_t skipped) {
    FunctionEntry entry;
    entry.name = std::move(name);
    entry.thunk = thunk;
    entry.payload = Detail::MakePayload(function);
    using Sig = typename Detail::Callable<P>::Sig;
    std::vector<TypeDescriber> types = Sig::ParamTypes();
    for (std::size_t i = skipped; i < types.size(); ++i) {
      std::size_t position = i - skipped;
      const std::string declared =
          position < paramNames.size() ? paramNames[position] : "p" + std::to_string(position + 1);
      entry.params.push_back(ParamDoc::Declared(declared, types[i]));
    }
    entry.result = Sig::ResultType();
    return entry;
  }

  template <class... A>
  static auto Construct(A... args) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return std::make_shared<T>(std::move(args)...);
    } else {
      return T(std::move(args)...);
    }
  }

  static const T* SelfOf(const ObjectBox& box) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return dynamic_cast<const T*>(box.object);
    } else {
      return static_cast<const T*>(box.self);
    }
  }

  template <auto Predicate>
  static bool GoneBy(const ObjectBox& box) {
    const T* self = SelfOf(box);
    return self != nullptr && std::invoke(Predicate, *self);
  }

  ClassBinding& mBinding;
};

template <class T>
ClassKind ClassBuilder<T>::KindOf() {
  const TypeInfo& type = T::StaticType();
  if (type.Kind() == TypeKind::Static) return ClassKind::Static;
  if constexpr (std::is_base_of_v<Object, T>) {
    return ClassKind::Object;
  } else if constexpr (std::is_abstract_v<T>) {
    return ClassKind::Interface;
  } else if constexpr (std::is_copy_constructible_v<T>) {
    return ClassKind::Value;
  } else {
    return ClassKind::Static;
  }
}

template <class T>
void ClassBuilder<T>::Prepare(ClassBinding& binding) {
  if constexpr (requires(const T& self) {
                  { self.IsDestroyed() } -> std::convertible_to<bool>;
                }) {
    binding.isGone = &GoneBy<&T::IsDestroyed>;
  }
  if constexpr (std::is_base_of_v<Object, T>) {
    binding.fromObject = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
  } else if constexpr (ValueClass<T>) {
    binding.toString = [](const ObjectBox& box) -> std::string {
      if constexpr (requires(const T& self) {
                      { self.ToString() } -> std::convertible_to<std::string>;
                    }) {
        return static_cast<const T*>(box.self)->ToString();
      } else {
        return T::StaticType().FullName();
      }
    };
    binding.equals = [](const ObjectBox& a, const ObjectBox& b) -> bool {
      if constexpr (std::equality_comparable<T>) {
        return *static_cast<const T*>(a.self) == *static_cast<const T*>(b.self);
      } else {
        return a.self == b.self;
      }
    };
  }
}

}  // namespace Engine::Script
