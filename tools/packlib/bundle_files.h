#pragma once
// Internal: writes the bundle files of a package into its staging folder, one zip per bundle
// through the engine's reproducible bundle writer, then the manifest bundle, and lists them in
// res_list.txt.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/value.h"
#include "tools/packlib/asset_catalog.h"
#include "tools/packlib/file_list.h"
#include "tools/packlib/output_folder.h"
#include "tools/packlib/problem_list.h"
#include "tools/packlib/version_file.h"

namespace Pack {

class BundleFiles {
 public:
  using Entries = std::vector<std::pair<std::string, std::span<const std::uint8_t>>>;

  // One bundle at `path` below the output folder, giving the bytes written; nothing, with a
  // problem added, on failure.
  static std::optional<Engine::Bytes> WriteBundle(const std::string& path, const Entries& entries,
                                                  const OutputFolder& out, ProblemList& problems);

  // The list of the written files for `version`, or nothing with problems added. A file whose
  // hash equals that of the same name in `previous` keeps its version code there; the others
  // get the code of `version`.
  static std::optional<FileList> Write(const AssetCatalog& catalog, const std::string& manifest,
                                       const FileList* previous, const VersionFile& version,
                                       const OutputFolder& out,
                                       const std::function<void(const std::string&)>& progress,
                                       ProblemList& problems);
};

}  // namespace Pack
