#pragma once
// Internal: version.txt, {"VersionName": "1.0.0", "VersionCode": 1}.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/packlib/problem_list.h"

namespace Pack {

struct VersionFile {
  std::string name;
  std::int32_t code = 0;

  // Nothing, with problems added for `file`, unless both keys hold usable values: a non-empty
  // name and a code from 0 to 2^31 - 1.
  static std::optional<VersionFile> Parse(std::string_view text, std::string_view file,
                                          ProblemList& problems);
};

}  // namespace Pack
