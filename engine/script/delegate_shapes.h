#pragma once
// The delegate shapes a domain accepts and its converters to named callback types. A Lua function
// becomes a native callback only under a registered shape, so that the script cannot hand native
// code a callback that nobody declared. A shape is a parameter list (method delegates) or a
// parameter list and a result (function delegates), keyed by the decayed C++ signature.
// A converter turns the generic delegate of a shape into another callback type.

#include <functional>
#include <lua.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/script/conversion_error.h"
#include "engine/script/type_naming.h"

namespace Engine::Script {

class DelegateShapes {
  // A tag rather than a function type: a function type may not take an abstract class by value.
  template <class R, class... A>
  struct Shape {};

 public:
  using Key = std::type_index;
  template <class Target>
  using Converter = std::function<Target(lua_State*, int)>;

  template <class R, class... A>
  static Key KeyOf() {
    return typeid(Shape<R, std::remove_cvref_t<A>...>);
  }

  void Add(Key key, TypeDescriber describe);
  bool Contains(Key key) const { return mShapes.count(key) != 0; }
  // The registered shapes in registration order.
  std::vector<TypeDescriber> Describers() const;

  template <class Target>
  void AddConverter(Converter<Target> convert) {
    mConverters[typeid(Target)] = std::make_shared<Converter<Target>>(std::move(convert));
  }

  // ConversionError naming the shape ("no delegate shape registered for (int, string)") unless
  // the domain of `state` registered it.
  static void Require(lua_State* state, Key key, TypeDescriber describe);

  // The value at `index` as a Target made by its registered converter.
  template <class Target>
  static Target Convert(lua_State* state, int index) {
    const void* convert = RequireConverter(state, typeid(Target), &DescribeType<Target>);
    return (*static_cast<const Converter<Target>*>(convert))(state, index);
  }

 private:
  static const void* RequireConverter(lua_State* state, std::type_index target,
                                      TypeDescriber describe);

  std::unordered_map<Key, TypeDescriber> mShapes;
  std::vector<Key> mOrder;
  std::unordered_map<std::type_index, std::shared_ptr<const void>> mConverters;
};

}  // namespace Engine::Script
