#pragma once
// One call that reached the simulated Java side, as tests read it back.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace Engine {

struct AndroidCall {
  enum class Kind : std::uint8_t {
    FindClass,
    Call,
    CallStatic,
    GetField,
    SetField,
    GetStatic,
    SetStatic
  };
  Kind kind = Kind::Call;
  std::string className;
  std::string member;       // method or field; empty for FindClass
  std::vector<Value> args;  // a field write holds the written value
};

}  // namespace Engine
