#pragma once
// Internal: JSON in and out. Reading reports a parse failure as one readable problem for the
// file; writing is always the same bytes for the same value (keys in insertion order, two-space
// indent, a final newline).

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "tools/packlib/problem_list.h"

namespace Pack {

using Json = nlohmann::ordered_json;

class JsonText {
 public:
  // The parsed value, or nothing with "not valid JSON: ..." added for `file`.
  static std::optional<Json> Parse(std::string_view text, std::string_view file,
                                   ProblemList& problems);
  static std::string Write(const Json& value);
  // "not valid JSON: parse error at line 1, column 2: ..."
  static std::string Describe(const nlohmann::json::parse_error& error);
};

}  // namespace Pack
