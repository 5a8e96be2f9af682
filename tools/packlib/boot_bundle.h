#pragma once
// Internal: the optional boot/ folder of a source, packed as OUT/boot.bundle. It holds the scene
// the shell opens at launch and whatever that scene needs, each asset named by its path below
// boot/ and checked as any bundle's. It ships with the app outside res/, so no file list names it
// and no hot update replaces it; its references therefore resolve among its own entries only, and
// its names stay clear of the package's assets, which open after it.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/pending_reference.h"
#include "tools/packlib/asset_catalog.h"
#include "tools/packlib/output_folder.h"
#include "tools/packlib/problem_list.h"
#include "tools/packlib/source_folder.h"

namespace Pack {

class BootBundle {
 public:
  static constexpr std::string_view kFolder = "boot";
  static constexpr std::string_view kFileName = "boot.bundle";

  // Nothing, adding no problem, when the source has no boot folder; nothing, with problems, when
  // the folder is empty or an asset is in no state to be placed.
  static std::optional<BootBundle> Read(const SourceFolder& source, ProblemList& problems);

  // Decodes every asset and resolves its references; `package` is the package's own catalog.
  void Check(const AssetCatalog& package, ProblemList& problems);
  bool Write(const OutputFolder& out, ProblemList& problems) const;

 private:
  explicit BootBundle(AssetCatalog catalog) : mCatalog(std::move(catalog)) {}
  void RefuseReferencesInto(const AssetCatalog& package,
                            std::vector<Engine::PendingReference>& references,
                            ProblemList& problems) const;

  AssetCatalog mCatalog;
};

}  // namespace Pack
