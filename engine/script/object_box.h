#pragma once
// The Lua userdata that holds a C++ value for the script. An object box holds a
// std::shared_ptr to an Engine::Object (one box per object, so identity and table keys work); a
// value box holds its own copy of a bound value class. The box knows the bound class it was made
// for, the object as that class's C++ type, and the destroyed check that class inherited.
// Releasing a box (a bound method marked as releasing) drops its hold; any later use is an
// error in the script.

#include <lua.hpp>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/script/conversion_error.h"
#include "engine/script/type_naming.h"

namespace Engine::Script {

class InstalledClass;

// A registered class whose instances live behind a std::shared_ptr<Object>: Objects, and the
// interfaces they implement.
template <class T>
concept ObjectOrInterface = std::is_base_of_v<Object, T> || std::is_abstract_v<T>;
template <class T>
concept ObjectClass = Registered<T> && ObjectOrInterface<T>;
// A registered class that the script gets by value.
template <class T>
concept ValueClass = Registered<T> && !ObjectClass<T> && std::is_copy_constructible_v<T>;

class ObjectBox {
 public:
  using GoneCheck = bool (*)(const ObjectBox&);

  const void* magic;
  const TypeInfo* type;  // the bound class the box was made for
  const InstalledClass* binding;
  void* self;      // the held value as `type`'s C++ type; null once released
  Object* object;  // the Object base of an object box; null for value boxes
  GoneCheck isGone;
  std::shared_ptr<void> holder;

  bool IsReleased() const { return self == nullptr; }
  bool IsGone() const { return isGone != nullptr && isGone(*this); }
  std::shared_ptr<Object> SharedObject() const { return {holder, object}; }

  // Nil for null; script objects and adaptors push the script value they stand for. Objects
  // of unbound classes get the nearest bound base class.
  static void PushObject(lua_State* state, const std::shared_ptr<Object>& object);
  // A new value box; ConversionError when the class is not bound in this domain.
  static void PushValue(lua_State* state, const TypeInfo& type, std::shared_ptr<void> value);
  // Our box at `index`, unchecked, or null for any other value.
  static ObjectBox* Test(lua_State* state, int index);
  // The live object at `index` assignable to `expected`. A script table where an adapted
  // native type is expected becomes its adaptor; where any object will do, a script value is
  // its own ScriptObject. ConversionError otherwise: wrong type, released, destroyed.
  static std::shared_ptr<Object> CheckObject(lua_State* state, int index, const TypeInfo& expected);
  // Drops the hold of the box at `index` after a releasing call.
  static void Release(lua_State* state, int index);

  // Metamethods of every box: text, identity (objects) or equality (values), collection.
  static int MetaToString(lua_State* state);
  static int MetaEquals(lua_State* state);
  static int MetaCollect(lua_State* state);

  // The value at `index` as a T, for the parameters of bound functions: it points into its box,
  // or into an adaptor made for the call, which a box pushed on the stack keeps alive until the
  // call returns.
  template <class T>
  static T* Ref(lua_State* state, int index) {
    const TypeInfo& expected = T::StaticType();
    ObjectBox* box = Test(state, index);
    if (box != nullptr && box->type == &expected && box->self != nullptr && !box->IsGone()) {
      return static_cast<T*>(box->self);
    }
    if constexpr (ObjectClass<T>) {
      std::shared_ptr<Object> object = CheckObject(state, index, expected);
      if (box == nullptr) Anchor(state, object);
      if (auto* typed = dynamic_cast<T*>(object.get())) return typed;
    } else {
      CheckValue(state, index, expected);
    }
    throw ConversionError::Expected(state, index, expected.FullName());
  }

 private:
  static void CheckValue(lua_State* state, int index, const TypeInfo& expected);
  static void Anchor(lua_State* state, const std::shared_ptr<Object>& object);
  static ObjectBox& PushBox(lua_State* state, const InstalledClass& binding, void* self,
                            Object* object, std::shared_ptr<void> holder);
};

}  // namespace Engine::Script
