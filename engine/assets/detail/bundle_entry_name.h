#pragma once
// Internal: the rule for entry names, shared by the reader and the writer of bundles.

#include <string>
#include <string_view>

namespace Engine {

class BundleEntryName {
 public:
  // Empty when `name` is a valid entry name, else why it is not (quoting the name).
  static std::string Check(std::string_view name);
};

}  // namespace Engine
