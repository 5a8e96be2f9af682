#pragma once
// The known name closest to a misspelt one, for errors that suggest what was meant:
//
//   NearestName::Find("scren", kSections)  // "screen", of {"screen", "device"}
//
// Closeness is the edit distance (insertions, deletions, substitutions), ignoring ASCII case; a
// name further off than a third of the known name's length (at least one edit) is no match.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

class NearestName {
 public:
  static std::optional<std::string_view> Find(std::string_view name,
                                              std::span<const std::string_view> known);
  // " (did you mean \"screen\"?)", or empty when no known name is close.
  static std::string Suggestion(std::string_view name,
                                std::span<const std::string_view> known);
  static std::size_t Distance(std::string_view a, std::string_view b);
};

}  // namespace Engine
