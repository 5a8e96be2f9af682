/*
 * Selects a conversion at compile time from the C++ type. Vectors, optionals and delegates call
 * back into Stack and Pusher for their parts, so a nested type converts when its innermost type
 * does. Pusher looks at the declared type first, to tell an object passed by reference or pointer
 * from a plain value, and hands the rest to Stack. Failed conversions throw ConversionError, which
 * must not travel through Lua's own frames; the function pushed for a delegate therefore catches
 * it and returns -1 with the message on the stack.
 */
#pragma once
// Conversions between Lua values and C++ values, one Stack<T> per C++ type:
//   Push(state, value)   pushes the value;
//   Check(state, index)  reads the value at `index`, or throws ConversionError.
// Reads are strict: a number is not a string, a string is not a number, nil is not false.
//
//   bool                          boolean
//   integers                      integer (floats with an exact integer value are accepted;
//                                 values outside the C++ type's range are refused)
//   float, double                 number
//   std::string, string_view      string (a view lives as long as the value on the stack)
//   Bytes                         string
//   enumerations                  integer
//   Value                         see value_conversion.h
//   nlohmann::json                see json_conversion.h
//   const TypeInfo*               class table (nil for null)
//   std::vector<T>                sequence table
//   std::optional<T>              nil or T
//   std::shared_ptr<Object class> bound userdata (nil for null); a script table where an
//                                 adapted interface is expected becomes its adaptor
//   ScriptObjectPtr               any value but nil
//   Delegate<R(A...)>             function, when the shape is registered (nil: empty)
//   bound value class             userdata holding a copy
//   other callback types          function, through the converter registered for the type
//
// Pusher<A> pushes a value declared as A: references and pointers to Object classes push the
// object itself.

#include <concepts>
#include <exception>
#include <limits>
#include <lua.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/value.h"
#include "engine/script/conversion_error.h"
#include "engine/script/delegate_shapes.h"
#include "engine/script/detail/native_function.h"
#include "engine/script/json_conversion.h"
#include "engine/script/object_box.h"
#include "engine/script/script_function.h"
#include "engine/script/script_object.h"
#include "engine/script/stack_fwd.h"
#include "engine/script/stack_guard.h"
#include "engine/script/type_naming.h"
#include "engine/script/value_conversion.h"

namespace Engine::Script {

// Bound value classes; any other type is a callback type made by a registered converter.
template <class T>
struct Stack {
  // The script gets its own copy, so its changes don't reach the caller's value. The constraint
  // means a callback type has no Push here and fails to compile.
  static void Push(lua_State* state, const T& value) requires ValueClass<T> {
    ObjectBox::PushValue(state, T::StaticType(), std::make_shared<T>(value));
  }
  static T Check(lua_State* state, int index) {
    if constexpr (ValueClass<T>) {
      return *ObjectBox::Ref<T>(state, index);
    } else {
      // Reached for a type that is not a value class; ScriptDomain::RegisterDelegateConverter is
      // what adds the converter for it.
      return DelegateShapes::Convert<T>(state, index);
    }
  }
};

template <>
struct Stack<std::nullptr_t> {
  static void Push(lua_State* state, std::nullptr_t) { lua_pushnil(state); }
};

template <>
struct Stack<bool> {
  static void Push(lua_State* state, bool value) { lua_pushboolean(state, value ? 1 : 0); }
  static bool Check(lua_State* state, int index) {
    // lua_toboolean accepts every type, taking 0 as true and nil as false, so the type is tested
    // first.
    if (lua_type(state, index) != LUA_TBOOLEAN)
      throw ConversionError::Expected(state, index, "boolean");
    return lua_toboolean(state, index) != 0;
  }
};

// C++ counts character types as integral, but they are kept out so that a char doesn't turn into a
// number. int8_t and uint8_t are signed and unsigned char, which stay in.
template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                  !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
                  !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

template <Integer I>
struct Stack<I> {
  static void Push(lua_State* state, I value) {
    if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(lua_Integer)) {
      // With Lua's usual 64-bit integer, 2^63 - 1 is pushed as an integer and 2^63 as a float.
      // Floats that large can't hold every integer, so low digits may be rounded. For other types
      // the test is compiled out.
      if (!std::in_range<lua_Integer>(value)) {
        lua_pushnumber(state, static_cast<lua_Number>(value));
        return;
      }
    }
    lua_pushinteger(state, static_cast<lua_Integer>(value));
  }
  static I Check(lua_State* state, int index) {
    int isInteger = 0;
    lua_Integer value = lua_tointegerx(state, index, &isInteger);
    // lua_tointegerx also converts strings such as "12", hence the type test. The float 3.0
    // arrives as 3, while 3.5 leaves isInteger at 0 and goes to CheckUnusual.
    if (isInteger != 0 && lua_type(state, index) == LUA_TNUMBER) {
      // For uint8_t, 255 passes, while 256 and -1 are refused instead of wrapping around.
      if (std::in_range<I>(value)) return static_cast<I>(value);
      throw ConversionError("number out of range");
    }
    return CheckUnusual(state, index);
  }

 private:
  // Unsigned 64-bit values above the integer range arrive as floats.
  static I CheckUnusual(lua_State* state, int index) {
    if (lua_type(state, index) != LUA_TNUMBER)
      throw ConversionError::Expected(state, index, "integer");
    if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(lua_Integer)) {
      lua_Number number = lua_tonumber(state, index);
      // The upper bound is 2^64, which a double holds exactly. The range is tested before the cast
      // because converting a float outside the target's range is undefined. The round trip then
      // rejects fractions: 2^63 passes, 1.5 becomes 1 and fails, and NaN already fails the first
      // comparison.
      if (number >= 0 && number < 18446744073709551616.0 &&
          number == static_cast<lua_Number>(static_cast<I>(number))) {
        return static_cast<I>(number);
      }
    }
    throw ConversionError("number has no integer representation");
  }
};

template <std::floating_point F>
struct Stack<F> {
  static void Push(lua_State* state, F value) {
    lua_pushnumber(state, static_cast<lua_Number>(value));
  }
  static F Check(lua_State* state, int index) {
    if (lua_type(state, index) != LUA_TNUMBER)
      throw ConversionError::Expected(state, index, "number");
    // Lua integers are accepted too. For float the value is rounded to the nearest one it can
    // hold.
    return static_cast<F>(lua_tonumber(state, index));
  }
};

template <>
struct Stack<std::string_view> {
  static void Push(lua_State* state, std::string_view value) {
    lua_pushlstring(state, value.data(), value.size());
  }
  static std::string_view Check(lua_State* state, int index) {
    // The type must be tested before lua_tolstring, which would turn a number in the stack slot
    // into a string in place.
    if (lua_type(state, index) != LUA_TSTRING)
      throw ConversionError::Expected(state, index, "string");
    std::size_t length = 0;
    const char* text = lua_tolstring(state, index, &length);
    // The length comes from Lua, so zero bytes inside the string are kept.
    return {text, length};
  }
};

template <>
struct Stack<std::string> {
  static void Push(lua_State* state, const std::string& value) {
    lua_pushlstring(state, value.data(), value.size());
  }
  static std::string Check(lua_State* state, int index) {
    // Copies the text, so the result stays valid after the value leaves the stack.
    return std::string(Stack<std::string_view>::Check(state, index));
  }
};

template <>
struct Stack<const char*> {
  static void Push(lua_State* state, const char* value) {
    if (value == nullptr) {
      lua_pushnil(state);
    } else {
      lua_pushstring(state, value);
    }
  }
  static const char* Check(lua_State* state, int index) {
    // Lua ends its strings with a zero byte, so the pointer works as a C string, though an
    // embedded zero cuts it short there. Nil is refused here even though Push writes a null
    // pointer as nil.
    return Stack<std::string_view>::Check(state, index).data();
  }
};

template <>
struct Stack<Bytes> {
  static void Push(lua_State* state, const Bytes& value) {
    lua_pushlstring(state, reinterpret_cast<const char*>(value.data()), value.size());
  }
  static Bytes Check(lua_State* state, int index) {
    std::string_view text = Stack<std::string_view>::Check(state, index);
    return Bytes(text.begin(), text.end());
  }
};

template <class E>
concept Enumeration = std::is_enum_v<E>;

template <Enumeration E>
struct Stack<E> {
  using Underlying = std::underlying_type_t<E>;
  static void Push(lua_State* state, E value) {
    Stack<Underlying>::Push(state, static_cast<Underlying>(value));
  }
  static E Check(lua_State* state, int index) {
    // The range is that of the underlying type, not of the enumerators: over uint8_t, 300 is
    // refused, but 200 is accepted even if no enumerator has that value.
    return static_cast<E>(Stack<Underlying>::Check(state, index));
  }
};

template <>
struct Stack<Value> {
  static void Push(lua_State* state, const Value& value) { ValueConversion::Push(state, value); }
  static Value Check(lua_State* state, int index) { return ValueConversion::Check(state, index); }
};

template <>
struct Stack<nlohmann::json> {
  static void Push(lua_State* state, const nlohmann::json& value) {
    JsonConversion::Push(state, value);
  }
  static nlohmann::json Check(lua_State* state, int index) {
    return JsonConversion::Check(state, index);
  }
};

template <>
struct Stack<const TypeInfo*> {
  static void Push(lua_State* state, const TypeInfo* type) {
    ValueConversion::PushType(state, type);
  }
  static const TypeInfo* Check(lua_State* state, int index) {
    return ValueConversion::CheckType(state, index);
  }
};

template <>
struct Stack<ScriptObjectPtr> {
  static void Push(lua_State* state, const ScriptObjectPtr& value) {
    if (value) {
      value->Push(state);
    } else {
      lua_pushnil(state);
    }
  }
  static ScriptObjectPtr Check(lua_State* state, int index) {
    // Mirrors Push, which writes null as nil; no registry reference is taken for nil.
    if (lua_isnoneornil(state, index)) return nullptr;
    return ScriptObject::FromStack(state, index);
  }
};

template <ObjectClass T>
struct Stack<std::shared_ptr<T>> {
  static void Push(lua_State* state, const std::shared_ptr<T>& value) {
    if constexpr (std::is_base_of_v<Object, T>) {
      ObjectBox::PushObject(state, value);
    } else {
      // Here T is an interface that doesn't derive from Object, so the Object side has to be found
      // at run time. A null value, or an implementation that is not an Object, passes a null
      // pointer on.
      ObjectBox::PushObject(state, std::dynamic_pointer_cast<Object>(value));
    }
  }
  static std::shared_ptr<T> Check(lua_State* state, int index) {
    if (lua_isnoneornil(state, index)) return nullptr;
    std::shared_ptr<Object> object = ObjectBox::CheckObject(state, index, T::StaticType());
    // Object itself needs no cast. For other types the dynamic cast finds the T inside the object,
    // which works for interfaces that Object has no static relation to; a failed cast ends in the
    // error below.
    if constexpr (std::is_same_v<T, Object>) {
      return object;
    } else if (auto typed = std::dynamic_pointer_cast<T>(object)) {
      return typed;
    }
    throw ConversionError::Expected(state, index, T::StaticType().FullName());
  }
};

template <class T>
struct Stack<std::vector<T>> {
  static void Push(lua_State* state, const std::vector<T>& values) {
    // One slot for the table and one for the element. Lua guarantees a C function only 20 free
    // slots, so each nesting level asks for its own two.
    if (!lua_checkstack(state, 2)) throw ConversionError("Lua stack overflow");
    StackGuard guard(state, 1);
    lua_createtable(state, static_cast<int>(values.size()), 0);
    lua_Integer position = 1;
    for (const T& value : values) {
      Pusher<const T&>::Push(state, value);
      // Lua sequences start at 1. lua_rawseti pops the element, which puts the table back on top
      // for the next one.
      lua_rawseti(state, -2, position++);
    }
  }
  static std::vector<T> Check(lua_State* state, int index) {
    if (lua_type(state, index) != LUA_TTABLE)
      throw ConversionError::Expected(state, index, "table");
    if (!lua_checkstack(state, 2)) throw ConversionError("Lua stack overflow");
    // The raw length ignores __len. In a table with holes it may be any border, so only a proper
    // sequence is sure to be read whole.
    auto count = static_cast<lua_Integer>(lua_rawlen(state, index));
    std::vector<T> values;
    values.reserve(static_cast<std::size_t>(count));
    for (lua_Integer i = 1; i <= count; ++i) {
      StackGuard guard(state);
      // Each pass starts at the height the stack had on entry, so a negative index still names the
      // table; the pop below keeps this true.
      lua_rawgeti(state, index, i);
      values.push_back(Element(state, i));
      lua_pop(state, 1);
    }
    return values;
  }

 private:
  static T Element(lua_State* state, lua_Integer position) {
    // Puts the position in front of the reason. Nested vectors add up: a bad third value in the
    // second row reads "element 2: element 3: ...".
    try {
      return Stack<T>::Check(state, -1);
    } catch (const ConversionError& error) {
      std::string message = "element ";
      message += std::to_string(position);
      message += ": ";
      message += error.what();
      throw ConversionError(message);
    }
  }
};

template <class T>
struct Stack<std::optional<T>> {
  static void Push(lua_State* state, const std::optional<T>& value) {
    if (value) {
      Pusher<const T&>::Push(state, *value);
    } else {
      lua_pushnil(state);
    }
  }
  static std::optional<T> Check(lua_State* state, int index) {
    // A missing argument reads the same as nil, so a script may leave out a trailing optional
    // parameter.
    if (lua_isnoneornil(state, index)) return std::nullopt;
    return Stack<T>::Check(state, index);
  }
};

// A native callback reaches the script as a function that calls it; an empty one as nil.
template <class R, class... A>
struct Stack<Delegate<R(A...)>> {
  static Delegate<R(A...)> Check(lua_State* state, int index) {
    return MakeLuaDelegate<R, A...>(state, index);
  }
  static void Push(lua_State* state, const Delegate<R(A...)>& callback) {
    if (!callback) {
      lua_pushnil(state);
      return;
    }
    // The closure holds its own copy of the delegate, so it doesn't depend on the reference passed
    // in.
    NativeFunction::Push(state, [callback](lua_State* callState) {
      try {
        return Call(callState, callback, std::index_sequence_for<A...>{});
      } catch (const std::exception& error) {
        // The message is copied to the Lua stack while the exception still exists; the return
        // comes after the handler has ended and the exception is destroyed.
        lua_pushstring(callState, error.what());
      }
      return -1;
    });
  }

 private:
  template <std::size_t... I>
  static int Call(lua_State* state, const Delegate<R(A...)>& callback, std::index_sequence<I...>) {
    // Braces fix the order of evaluation, so the first bad argument is the one reported, and all
    // are converted before the callback runs. Parameter 0 is at Lua index 1. The tuple stores
    // plain values, which gives a parameter such as const std::string& something to refer to
    // during the call.
    [[maybe_unused]] std::tuple<std::remove_cvref_t<A>...> args{
        Stack<std::remove_cvref_t<A>>::Check(state, static_cast<int>(I) + 1)...};
    if constexpr (std::is_void_v<R>) {
      callback(std::get<I>(args)...);
      return 0;
    } else {
      Pusher<R>::Push(state, callback(std::get<I>(args)...));
      return 1;
    }
  }
};

// Works from A as declared, because Stack sees only the bare type and can't tell a reference from
// a value.
template <class A>
struct Pusher {
  using D = std::remove_cvref_t<A>;

  static void Push(lua_State* state, const D& value) {
    // A string literal is deduced as an array, "hello" as char[6], and is pushed as a C string
    // without its closing zero.
    if constexpr (std::is_array_v<D>) {
      Stack<const char*>::Push(state, value);
    } else if constexpr (std::is_pointer_v<D> &&
                         ObjectClass<std::remove_cv_t<std::remove_pointer_t<D>>>) {
      PushPointer(state, value);
    } else if constexpr (std::is_reference_v<A> && ObjectClass<D>) {
      // ScriptFunction passes A&&, which is a reference for lvalues and temporaries alike, so an
      // object given to Call is pushed as itself.
      PushPointer(state, &value);
    } else {
      Stack<D>::Push(state, value);
    }
  }

 private:
  template <class T>
  static void PushPointer(lua_State* state, const T* value) {
    if (value == nullptr) {
      lua_pushnil(state);
      return;
    }
    const Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      object = value;
    } else {
      object = dynamic_cast<const Object*>(value);
    }
    // The script needs shared ownership, which is recovered from the object's own weak pointer. An
    // object on the C++ stack or in a unique_ptr has no owner to lock, and an interface whose
    // object is not an Object gives null; both end in the error below.
    std::shared_ptr<const Object> shared = object ? object->weak_from_this().lock() : nullptr;
    if (!shared) {
      throw ConversionError("a " + T::StaticType().FullName() +
                            " that no std::shared_ptr owns cannot reach the script");
    }
    // PushObject takes a pointer to non-const, so the constness of the C++ declaration is not
    // carried into the script.
    ObjectBox::PushObject(state, std::const_pointer_cast<Object>(shared));
  }
};

}  // namespace Engine::Script
