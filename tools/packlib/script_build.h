#pragma once
// Internal: the script package of a source folder. Every "scripts/<path>.lua" becomes the
// module named by its path with dots ("FrameworkHotfix/AppEntry.lua" is
// "FrameworkHotfix.AppEntry"), compiled twice: stripped into "ils_d.txt" and with debug
// information into "ils_p.txt", both text assets whose bytes the shell uses unchanged.

#include <optional>
#include <vector>

#include "engine/core/value.h"
#include "tools/packlib/problem_list.h"
#include "tools/packlib/signing_keys.h"
#include "tools/packlib/source_folder.h"

namespace Pack {

class ScriptBuild {
 public:
  static constexpr const char* kStrippedAsset = "ils_d.txt";
  static constexpr const char* kDebugAsset = "ils_p.txt";

  // The two assets, or nothing with problems added; `folder` is how problems name the scripts
  // folder. With a key both packages are signed.
  static std::optional<std::vector<SourceFile>> Compile(const std::vector<SourceFile>& scripts,
                                                        const std::string& folder,
                                                        const SecretKey* signer,
                                                        ProblemList& problems);
};

}  // namespace Pack
