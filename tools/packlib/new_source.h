#pragma once
// Internal: `pack new`, the smallest source folder that builds and runs: the configuration,
// the version, the bundle rules, a boot scene, the settings asset, an English string table, a
// device profile and an entry script that prints a line and quits. The folder is written whole
// into a hidden folder beside the target and then put in its place; a target that exists and
// is not an empty folder is left alone.

#include <filesystem>
#include <string>

#include "tools/packlib/problem_list.h"

namespace Pack {

class NewSource {
 public:
  // Letters, digits, '-', '_' and '.' (not first), at most this long: the name goes into JSON,
  // a script and a package name as it is.
  static constexpr std::size_t kMaxNameLength = 64;

  // The target's folder name when `name` is empty. Problems are added when the name is not
  // usable or the folder cannot be written.
  static bool Write(const std::filesystem::path& target, std::string name, ProblemList& problems);
  // Why `name` cannot name a game, or empty.
  static std::string NameProblem(const std::string& name);
};

}  // namespace Pack
