#pragma once
// Raised while an entry is decoded or its fields are read, when the content breaks its format.
// The message names the entry and, for fields, the JSON pointer; the bundle catches it, logs it
// and fails the load.

#include <stdexcept>
#include <string>

namespace Engine {

class AssetFormatError : public std::runtime_error {
 public:
  explicit AssetFormatError(const std::string& message) : std::runtime_error(message) {}
  // "<source>: <problem>", for a fault of the entry as a whole.
  AssetFormatError(const std::string& source, const std::string& problem)
      : std::runtime_error(source + ": " + problem) {}
};

}  // namespace Engine
