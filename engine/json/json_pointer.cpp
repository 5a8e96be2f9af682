/*
 * Builds a pointer in the caller's string, one step per Append call, from the document downwards.
 */
#include "engine/json/json_pointer.h"

namespace Engine {

void JsonPointer::AppendKey(std::string& pointer, std::string_view key) {
  pointer += '/';
  for (char c : key) {
    // Going character by character keeps the "~" of an escape from being escaped again: the key
    // "a/b~c" becomes "/a~1b~0c".
    if (c == '~') {
      pointer += "~0";
    } else if (c == '/') {
      pointer += "~1";
    } else {
      pointer += c;
    }
  }
}

void JsonPointer::AppendIndex(std::string& pointer, std::size_t index) {
  pointer += '/';
  pointer += std::to_string(index);
}

std::string JsonPointer::Describe(std::string_view source, std::string_view pointer) {
  std::string text(source);
  text += ": ";
  text += pointer.empty() ? std::string_view("/") : pointer;
  return text;
}

}  // namespace Engine
