#pragma once
// Internal: the references inside an object tree (a template, or one root of a scene) that the
// engine resolves only when it builds an instance. Component fields are read into scratch
// components, as the engine does, so that asset references can later be checked against the
// field's type by assigning the asset to the scratch component's field.

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/field_read_context.h"
#include "engine/core/object.h"

namespace Pack {

class TemplateReferences {
 public:
  // Collects the references of `node` and its children into `context`, keeping the scratch
  // components that the asset references point into. The tree must already have passed the
  // engine's own template reader.
  static void Collect(const nlohmann::json& node, Engine::FieldReadContext& context,
                      std::vector<std::shared_ptr<Engine::Object>>& scratch);
  // Whether the object path ("arm/hand", "" for the root) names an object of the tree.
  static bool HasObject(const nlohmann::json& root, std::string_view path);
};

}  // namespace Pack
