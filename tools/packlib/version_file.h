#pragma once
// Internal: version.txt, {"VersionName": "1.0.0", "VersionCode": 1}. A file list names the
// version it belongs to with the same two keys.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/packlib/json_text.h"
#include "tools/packlib/problem_list.h"

namespace Pack {

struct VersionFile {
  std::string name;
  std::int32_t code = 0;

  // Nothing, with problems added for `file`, unless both keys hold usable values: a non-empty
  // name and a code from 1 to 2^31 - 1 (a device reads a missing code as 0, which is no
  // version).
  static std::optional<VersionFile> Parse(std::string_view text, std::string_view file,
                                          ProblemList& problems);
  // The same for the two keys of a JSON object.
  static std::optional<VersionFile> FromJson(const Json& object, std::string_view file,
                                             ProblemList& problems);
  // Adds the two keys to `object`.
  void AddTo(Json& object) const;
};

}  // namespace Pack
