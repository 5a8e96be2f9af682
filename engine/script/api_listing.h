#pragma once
// Writes bindings out as Lua language-server annotations (---@class, ---@field, ---@param,
// ---@return, ---@enum), so that editors complete and check game code against the shell:
//
//   ---@class Framework.AsyncOpRef : Engine.Object
//   ---@field Valid boolean (read-only)
//   Framework.AsyncOpRef = {}
//
//   ---@param index integer
//   ---@return any
//   function Framework.AsyncOpRef:GetSubResult(index) end

#include <memory>
#include <span>
#include <string>

#include "engine/script/bindings.h"

namespace Engine::Script {

class ApiListing {
 public:
  static std::string Write(const Bindings& bindings);
  // `shapes` are the delegate shapes native code accepts, listed in a closing comment.
  static std::string Write(std::span<const std::shared_ptr<const ClassBinding>> classes,
                           std::span<const std::shared_ptr<EnumBinding>> enums,
                           std::span<const TypeDescriber> shapes = {});
};

}  // namespace Engine::Script
