#pragma once
// Internal: the languages a build may support, as the shell numbers them, with the codes that
// name their folders below "i18n/".

#include <optional>
#include <string_view>

namespace Pack {

class LanguageCodes {
 public:
  // The language's value (1 to 51) for a code such as "en"; nothing for an unknown code.
  static std::optional<int> ValueOf(std::string_view code);
};

}  // namespace Pack
