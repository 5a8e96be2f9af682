#include "engine/script/class_binding.h"

namespace Engine::Script {

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

ParamDoc ParamDoc::Declared(const std::string& declared, TypeDescriber type) {
  ParamDoc doc{declared, type, {}};
  const auto open = declared.find('(');
  if (open == std::string::npos || declared.back() != ')') return doc;
  doc.name = Trimmed(declared.substr(0, open));
  const std::string inner = declared.substr(open + 1, declared.size() - open - 2);
  for (std::size_t start = 0; start <= inner.size();) {
    std::size_t comma = inner.find(',', start);
    if (comma == std::string::npos) comma = inner.size();
    std::string name = Trimmed(inner.substr(start, comma - start));
    if (!name.empty()) doc.callbackParams.push_back(std::move(name));
    start = comma + 1;
  }
  return doc;
}

}  // namespace Engine::Script
