#pragma once
// The lua_CFunctions behind bound functions. Each closure carries the bound C++ function (a
// function pointer or member pointer, see payload.h) and, as a second upvalue, its qualified
// name for messages. The C++ work runs inside Guarded, which catches every
// exception and leaves only its message; the thunk raises the Lua error after that, when no C++
// object is left on the way, so a Lua error never jumps across a C++ destructor.

#include <cstddef>
#include <lua.hpp>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/type_info.h"
#include "engine/script/object_box.h"
#include "engine/script/payload.h"
#include "engine/script/script_error.h"
#include "engine/script/stack.h"
#include "engine/script/type_naming.h"

namespace Engine::Script::Detail {

// A bad argument: its position among the script's arguments (0 for self) and what is wrong.
class ArgumentError : public std::runtime_error {
 public:
  ArgumentError(int position, const std::string& message)
      : std::runtime_error(message), mPosition(position) {}
  int Position() const { return mPosition; }

 private:
  int mPosition;
};

// Raises the message on top of the stack as a Lua error, prefixed with the script position.
int RaiseError(lua_State* state);
void PushArgumentError(lua_State* state, const ArgumentError& error);

// How a parameter declared as A is read: bound classes by reference or pointer point into their
// box, everything else is converted by value.
template <class A>
struct Param {
  using D = std::remove_cvref_t<A>;
  using Stored = D;
  static Stored Read(lua_State* state, int index) { return Stack<D>::Check(state, index); }
  static decltype(auto) Pass(Stored& value) {
    if constexpr (std::is_lvalue_reference_v<A>) {
      return static_cast<A>(value);
    } else {
      return std::move(value);
    }
  }
};

// Parameters of bound classes by reference and by pointer.
template <class A>
concept BoundReference = std::is_reference_v<A> && Registered<std::remove_cvref_t<A>>;
template <class A>
concept BoundPointer =
    std::is_pointer_v<A> && Registered<std::remove_cv_t<std::remove_pointer_t<A>>>;

template <BoundReference A>
struct Param<A> {
  using D = std::remove_cvref_t<A>;
  using Stored = D*;
  static Stored Read(lua_State* state, int index) { return ObjectBox::Ref<D>(state, index); }
  static A Pass(Stored value) { return static_cast<A>(*value); }
};

template <BoundPointer A>
struct Param<A> {
  using D = std::remove_cv_t<std::remove_pointer_t<A>>;
  using Stored = D*;
  static Stored Read(lua_State* state, int index) {
    return lua_isnoneornil(state, index) ? nullptr : ObjectBox::Ref<D>(state, index);
  }
  static A Pass(Stored value) { return value; }
};

template <>
struct Param<const TypeInfo&> {
  using Stored = const TypeInfo*;
  static Stored Read(lua_State* state, int index) {
    const TypeInfo* type = Stack<const TypeInfo*>::Check(state, index);
    if (type == nullptr) throw ConversionError::Expected(state, index, "class");
    return type;
  }
  static const TypeInfo& Pass(Stored type) { return *type; }
};

// Inlined so that a bound call stays one function deep.
template <class A>
[[gnu::always_inline]] inline typename Param<A>::Stored ReadParam(lua_State* state, int index,
                                                                  int first) {
  try {
    return Param<A>::Read(state, index);
  } catch (const ConversionError& error) {
    throw ArgumentError(index - first + 1, error.what());
  }
}

template <class T>
T* ReadSelf(lua_State* state) {
  try {
    return ObjectBox::Ref<T>(state, 1);
  } catch (const ConversionError& error) {
    throw ArgumentError(0, error.what());
  }
}

// A parameter list and result: reads the arguments from `first` on, calls, pushes the result.
template <class R, class... A>
struct Signature {
  template <class Fn>
  static int Run(lua_State* state, int first, Fn&& function) {
    return Apply(state, first, std::forward<Fn>(function), std::index_sequence_for<A...>{});
  }

  static std::vector<TypeDescriber> ParamTypes() { return {&DescribeType<A>...}; }
  static TypeDescriber ResultType() {
    if constexpr (std::is_void_v<R>) {
      return nullptr;
    } else {
      return &DescribeType<R>;
    }
  }

 private:
  template <class Fn, std::size_t... I>
  static int Apply(lua_State* state, int first, Fn&& function, std::index_sequence<I...>) {
    [[maybe_unused]] std::tuple<typename Param<A>::Stored...> stored{
        ReadParam<A>(state, first + static_cast<int>(I), first)...};
    if constexpr (std::is_void_v<R>) {
      function(Param<A>::Pass(std::get<I>(stored))...);
      return 0;
    } else {
      Pusher<R>::Push(state, function(Param<A>::Pass(std::get<I>(stored))...));
      return 1;
    }
  }
};

template <class F>
struct Callable;
template <class R, class... A>
struct Callable<R (*)(A...)> {
  using Sig = Signature<R, A...>;
};
template <class C, class R, class... A>
struct Callable<R (C::*)(A...)> {
  using Sig = Signature<R, A...>;
  using Self = C;
};
template <class C, class R, class... A>
struct Callable<R (C::*)(A...) const> {
  using Sig = Signature<R, A...>;
  using Self = const C;
};

// noexcept is not part of what a binding cares about.
template <class F>
struct PlainFunction {
  using Type = F;
};
template <class R, class... A>
struct PlainFunction<R (*)(A...) noexcept> {
  using Type = R (*)(A...);
};
template <class C, class R, class... A>
struct PlainFunction<R (C::*)(A...) noexcept> {
  using Type = R (C::*)(A...);
};
template <class C, class R, class... A>
struct PlainFunction<R (C::*)(A...) const noexcept> {
  using Type = R (C::*)(A...) const;
};

// A function pointer or member pointer from what the binding was given (captureless lambdas
// become function pointers).
template <class F>
auto Normalize(F function) {
  if constexpr (std::is_member_pointer_v<F>) {
    return static_cast<typename PlainFunction<F>::Type>(function);
  } else {
    auto pointer = +function;
    return static_cast<typename PlainFunction<decltype(pointer)>::Type>(pointer);
  }
}

template <class Invoker>
int Guarded(lua_State* state) {
  try {
    return Invoker::Run(state);
  } catch (const ArgumentError& error) {
    PushArgumentError(state, error);
  } catch (const ScriptError& error) {
    lua_pushstring(state, error.Message().c_str());
  } catch (const std::exception& error) {
    lua_pushstring(state, error.what());
  } catch (...) {
    lua_pushliteral(state, "unknown C++ exception");
  }
  return -1;
}

template <class Invoker>
int Thunk(lua_State* state) {
  int results = Guarded<Invoker>(state);
  return results >= 0 ? results : RaiseError(state);
}

template <class F>
struct FreeInvoker {
  static int Run(lua_State* state) {
    return Callable<F>::Sig::Run(state, 1, ReadPayload<F>(state));
  }
};

template <class T, class F>
struct MemberInvoker {
  static int Run(lua_State* state) {
    using Self = typename Callable<F>::Self;
    Self* self = ReadSelf<T>(state);
    F method = ReadPayload<F>(state);
    return Callable<F>::Sig::Run(state, 2, [self, method](auto&&... args) -> decltype(auto) {
      return (self->*method)(std::forward<decltype(args)>(args)...);
    });
  }
};

// A method after which the handle is spent: the box lets go of its value.
template <class T, class F>
struct ReleasingInvoker {
  static int Run(lua_State* state) {
    int results = MemberInvoker<T, F>::Run(state);
    ObjectBox::Release(state, 1);
    return results;
  }
};

template <class T, class M>
struct FieldInvoker;
template <class T, class C, class V>
struct FieldInvoker<T, V C::*> {
  struct Getter {
    static int Run(lua_State* state) {
      T* self = ReadSelf<T>(state);
      Pusher<const V&>::Push(state, self->*ReadPayload<V C::*>(state));
      return 1;
    }
  };
  struct Setter {
    static int Run(lua_State* state) {
      T* self = ReadSelf<T>(state);
      auto value = ReadParam<V>(state, 2, 2);
      self->*ReadPayload<V C::*>(state) = Param<V>::Pass(value);
      return 0;
    }
  };
};

template <class V>
struct VariableInvoker {
  struct Getter {
    static int Run(lua_State* state) {
      Pusher<const V&>::Push(state, *ReadPayload<V*>(state));
      return 1;
    }
  };
  struct Setter {
    static int Run(lua_State* state) {
      auto value = ReadParam<V>(state, 1, 1);
      *ReadPayload<V*>(state) = Param<V>::Pass(value);
      return 0;
    }
  };
};

}  // namespace Engine::Script::Detail
