#pragma once
// The bound C++ function of a closure (function pointer or member pointer), stored as bytes that
// the closure reaches through a light userdata upvalue, so that one lua_CFunction per signature
// serves every function of it.

#include <cstddef>
#include <cstring>
#include <lua.hpp>
#include <type_traits>

namespace Engine::Script::Detail {

struct Payload {
  alignas(std::max_align_t) unsigned char bytes[32];
};

template <class F>
Payload MakePayload(F function) {
  static_assert(std::is_trivially_copyable_v<F> && sizeof(F) <= sizeof(Payload::bytes),
                "bind function pointers, member pointers or captureless lambdas");
  Payload payload{};
  std::memcpy(payload.bytes, &function, sizeof(F));
  return payload;
}

template <class F>
F ReadPayload(lua_State* state) {
  F function;
  std::memcpy(&function, lua_touserdata(state, lua_upvalueindex(1)), sizeof(F));
  return function;
}

}  // namespace Engine::Script::Detail
