#pragma once
// Where a value sits in a document, written as a JSON pointer (RFC 6901): "/methods/0/class".
// The whole document is shown as "/" rather than as the empty pointer, so that a message never
// has an empty place.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

class JsonPointer {
 public:
  // Appends one key, escaping "~" and "/" as the pointer syntax asks.
  static void AppendKey(std::string& pointer, std::string_view key);
  static void AppendIndex(std::string& pointer, std::size_t index);
  // "<source>: <pointer>", with "/" for the document itself.
  static std::string Describe(std::string_view source, std::string_view pointer);
};

}  // namespace Engine
