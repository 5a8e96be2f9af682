#pragma once
// Internal: reads each source asset with the engine's own decoder for its kind, so that the
// package holds nothing the engine would refuse, and collects what the asset references.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset_kind.h"
#include "engine/assets/pending_reference.h"
#include "engine/core/object.h"
#include "tools/packlib/problem_list.h"

namespace Pack {

struct InspectedAsset {
  std::string name;                                  // full resource name
  std::string file;                                  // the source file, as problems name it
  Engine::DecodedAsset decoded;                      // empty for scenes, which are not assets
  std::vector<Engine::PendingReference> references;  // asset and object references
  // What the references of templates and scenes point into; kept while they may be assigned.
  std::vector<std::shared_ptr<Engine::Object>> scratch;
  std::vector<std::string> sprites;  // of an atlas, in its order
};

class AssetInspector {
 public:
  // Nothing, with problems added for `file`, when the engine would not load the asset.
  static std::optional<InspectedAsset> Inspect(const std::string& name, const std::string& file,
                                               const std::string& bundle,
                                               std::span<const std::uint8_t> bytes,
                                               ProblemList& problems);
};

}  // namespace Pack
