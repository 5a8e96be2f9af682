#pragma once
// One asset of a grouped request: its name without type suffix and its type.

#include <string>
#include <utility>

#include "engine/core/type_builder.h"
#include "framework/res/res_type.h"

namespace Framework {

struct LoadResArgs {
  ENGINE_TYPE(LoadResArgs)

 public:
  LoadResArgs() = default;
  LoadResArgs(std::string name, Framework::ResType t) : Name(std::move(name)), ResType(t) {}

  std::string Name;
  Framework::ResType ResType = Framework::ResType::None;
};

}  // namespace Framework
