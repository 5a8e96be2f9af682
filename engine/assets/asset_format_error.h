#pragma once
// Raised while an entry is decoded or its fields are read, when the content breaks its format.
// The message names the entry and, for fields, the key path; the bundle catches it, logs it and
// fails the load.

#include <stdexcept>
#include <string>

namespace Engine {

class AssetFormatError : public std::runtime_error {
 public:
  explicit AssetFormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
