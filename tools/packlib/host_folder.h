#pragma once
// Internal: the folder a resource host serves for a hot update. It mirrors the package's res/
// folder: res/res_list.txt (with res/res_list.txt.sig when signed) and, by FilePath below res/,
// the files that changed since the previous package. Files that an earlier run put in the same
// host folder stay while the new list still names them with the same hash, so that devices
// several versions behind find everything they lack.

#include <filesystem>
#include <optional>
#include <string>

#include "tools/packlib/file_list.h"
#include "tools/packlib/output_folder.h"
#include "tools/packlib/problem_list.h"

namespace Pack {

class HostFolder {
 public:
  // The staged host folder, ready to commit, or nothing with problems added. The files come
  // from the staged package `package`; `listText` and `signature` are its res_list.txt and the
  // signature text, if any.
  static std::optional<OutputFolder> Stage(const std::filesystem::path& target,
                                           const FileList& list, const FileList& previous,
                                           const OutputFolder& package, const std::string& listText,
                                           const std::optional<std::string>& signature,
                                           ProblemList& problems);
};

}  // namespace Pack
