#pragma once
// Names of C++ types as the script side sees them, in two styles: delegate shapes in messages
// ("(int, string)", "(object) -> bool") and Lua language-server annotations ("integer",
// "fun(name: string): boolean"). Enumerations are named by their bound name when one is known.
// A type that has no script name does not compile: register it or bind it.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/type_info.h"
#include "engine/core/value.h"

namespace Engine::Script {

// A forward declaration is enough, since the code below compares the shared_ptr type and uses no
// member.
class ScriptObject;

enum class NameStyle { Shape, Annotation };

using EnumNames = std::unordered_map<std::type_index, std::string>;

// A type that the registry knows: a class that scripts see as a class.
template <class T>
concept Registered = requires {
  { T::StaticType() } -> std::same_as<const TypeInfo&>;
};

class TypeNaming {
 public:
  TypeNaming(NameStyle style, const EnumNames* enums) : mStyle(style), mEnums(enums) {}

  NameStyle Style() const { return mStyle; }
  const EnumNames* Enums() const { return mEnums; }
  bool IsShape() const { return mStyle == NameStyle::Shape; }
  // The bound name of an enumeration, or `fallback`.
  std::string Enum(std::type_index type, std::string fallback) const;
  // The full name of a registered class, noted for the caller that collects references.
  std::string Class(const TypeInfo& type) const;

  // The parameter names of the outermost callback type named next ("p1", "p2" ... when none).
  TypeNaming WithParamNames(const std::vector<std::string>* names) const;
  // For the types inside a callback: its own parameter names are used up.
  TypeNaming Inner() const { return WithParamNames(nullptr); }
  std::string ParamName(std::size_t position) const;
  // Every registered class named through this naming (and its copies) is added to `classes`.
  void CollectClasses(std::set<const TypeInfo*>* classes) { mClasses = classes; }

 private:
  NameStyle mStyle;
  const EnumNames* mEnums;
  const std::vector<std::string>* mParamNames = nullptr;
  std::set<const TypeInfo*>* mClasses = nullptr;
};

using TypeDescriber = std::string (*)(const TypeNaming&);

namespace Detail {

template <class T>
struct SharedPointee {};
template <class T>
struct SharedPointee<std::shared_ptr<T>> {
  using Type = T;
};
template <class T>
struct VectorElement {};
template <class T>
struct VectorElement<std::vector<T>> {
  using Type = T;
};
template <class T>
struct OptionalValue {};
template <class T>
struct OptionalValue<std::optional<T>> {
  using Type = T;
};
template <class T>
struct DelegateSignature {};
template <class R, class... A>
struct DelegateSignature<Delegate<R(A...)>> {
  using Result = R;
};
template <class R, class... A>
struct DelegateSignature<std::function<R(A...)>> {
  using Result = R;
};

template <class T>
concept SharedPtr = requires {
  typename SharedPointee<T>::Type;
};
// Bytes is kept out because scripts see it as one string, not as a list.
template <class T>
concept Vector = requires {
  typename VectorElement<T>::Type;
}
&&!std::is_same_v<T, Bytes>;
template <class T>
concept Optional = requires {
  typename OptionalValue<T>::Type;
};
// Result merely marks the type as a delegate here; DescribeShapeOf deduces the full signature.
template <class T>
concept DelegateType = requires {
  typename DelegateSignature<T>::Result;
};

// The name follows size and sign, not the spelling of the type: uint16_t gives "ushort", and long
// and long long both give "long" where each has 8 bytes.
template <class I>
std::string IntegerShapeName() {
  constexpr bool kSigned = std::is_signed_v<I>;
  switch (sizeof(I)) {
    case 1: return kSigned ? "sbyte" : "byte";
    case 2: return kSigned ? "short" : "ushort";
    case 4: return kSigned ? "int" : "uint";
    default: return kSigned ? "long" : "ulong";
  }
}

}  // namespace Detail

// Declared ahead because DescribeShape and DescribeType call each other.
template <class T>
std::string DescribeType(const TypeNaming& naming);

// "(int, string)" for a method shape, "(object) -> bool" for a function shape in the shape style;
// "fun(p1: integer, p2: string): boolean" in the annotation style.
// "fun(name: integer, text: string): boolean" in the annotation style, with the names the
// naming carries.
template <class R, class... A>
std::string DescribeShape(const TypeNaming& naming) {
  const TypeNaming inner = naming.Inner();
  std::vector<std::string> params{DescribeType<A>(inner)...};
  std::string text = naming.IsShape() ? "(" : "fun(";
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (i > 0) text += ", ";
    if (!naming.IsShape()) text += naming.ParamName(i) + ": ";
    text += params[i];
  }
  text += ")";
  if constexpr (!std::is_void_v<R>) {
    text += naming.IsShape() ? " -> " : ": ";
    text += DescribeType<R>(inner);
  }
  return text;
}

template <class R, class... A>
std::string DescribeShapeOf(const TypeNaming& naming, const Delegate<R(A...)>*) {
  return DescribeShape<R, A...>(naming);
}
template <class R, class... A>
std::string DescribeShapeOf(const TypeNaming& naming, const std::function<R(A...)>*) {
  return DescribeShape<R, A...>(naming);
}

template <class T>
inline constexpr bool kUnnamed = false;

template <class T>
std::string DescribeType(const TypeNaming& naming) {
  using D = std::remove_cvref_t<T>;
  const bool shape = naming.IsShape();
  if constexpr (std::is_void_v<D>) {
    return shape ? "void" : "nil";
  } else if constexpr (std::is_same_v<D, bool>) {
    return shape ? "bool" : "boolean";
  } else if constexpr (std::is_integral_v<D>) {
    return shape ? Detail::IntegerShapeName<D>() : "integer";
  } else if constexpr (std::is_floating_point_v<D>) {
    return shape ? (sizeof(D) == sizeof(float) ? "float" : "double") : "number";
  } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view> ||
                       std::is_same_v<D, const char*>) {
    return "string";
  } else if constexpr (std::is_same_v<D, Bytes>) {
    return shape ? "byte[]" : "string";
  } else if constexpr (std::is_same_v<D, Value>) {
    return shape ? "object" : "any";
  } else if constexpr (std::is_same_v<D, nlohmann::json>) {
    return shape ? "json" : "any";
  } else if constexpr (std::is_same_v<D, const TypeInfo*> || std::is_same_v<D, TypeInfo>) {
    return shape ? "type" : "table";
  } else if constexpr (std::is_same_v<D, std::shared_ptr<ScriptObject>>) {
    return shape ? "script object" : "table";
  } else if constexpr (Detail::SharedPtr<D>) {
    return DescribeType<typename Detail::SharedPointee<D>::Type>(naming);
  } else if constexpr (std::is_pointer_v<D>) {
    return DescribeType<std::remove_pointer_t<D>>(naming).append(shape ? "" : "|nil");
  } else if constexpr (Detail::Vector<D>) {
    return DescribeType<typename Detail::VectorElement<D>::Type>(naming).append("[]");
  } else if constexpr (Detail::Optional<D>) {
    return DescribeType<typename Detail::OptionalValue<D>::Type>(naming).append(shape ? "?"
                                                                                      : "|nil");
  } else if constexpr (Detail::DelegateType<D>) {
    return DescribeShapeOf(naming, static_cast<const D*>(nullptr));
  } else if constexpr (std::is_enum_v<D>) {
    return naming.Enum(typeid(D),
                       shape ? Detail::IntegerShapeName<std::underlying_type_t<D>>() : "integer");
  } else if constexpr (Registered<D>) {
    return naming.Class(D::StaticType());
  } else {
    static_assert(kUnnamed<D>,
                  "this type has no script name: register the class (ENGINE_REGISTER), include "
                  "its definition where it is bound, or pass a type the binding layer names");
    return {};
  }
}

}  // namespace Engine::Script
