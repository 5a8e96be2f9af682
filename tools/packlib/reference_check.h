#pragma once
// Internal: resolves every asset reference among the package's own assets the way the engine
// will among the open bundles, assigning the target to the referring field so that a target of
// the wrong kind shows now, then runs the decoders' final checks (an atlas's rectangles against
// its texture). Each reference across bundles becomes an edge of the bundle graph.

#include <string>
#include <vector>

#include "tools/packlib/asset_catalog.h"
#include "tools/packlib/bundle_graph.h"
#include "tools/packlib/problem_list.h"

namespace Pack {

class ReferenceCheck {
 public:
  // `localized` are the per-language names, which references cannot use without their folder.
  static void Run(AssetCatalog& catalog, const std::vector<std::string>& localized,
                  BundleGraph& graph, ProblemList& problems);
};

}  // namespace Pack
