#pragma once
// Path text with forward slashes. Only backslashes are rewritten: no other normalisation, and no
// check that a path stays inside a folder (that is the file layer's job).

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/type_builder.h"
#include "framework/services/utility.h"

namespace Framework {

class Utility::Path {
  ENGINE_TYPE(Path)

 public:
  Path() = delete;

  // Every backslash replaced by "/"; a missing path stays missing.
  static std::optional<std::string> GetRegularPath(std::optional<std::string_view> path);
  // The parts joined with "/" (doubled slashes stay), then every backslash replaced by "/";
  // nothing for no parts.
  static std::optional<std::string> GetCombinePath(std::span<const std::string_view> parts);
  static std::optional<std::string> GetCombinePath(std::initializer_list<std::string_view> parts) {
    return GetCombinePath(std::span<const std::string_view>(parts.begin(), parts.size()));
  }
};

}  // namespace Framework
