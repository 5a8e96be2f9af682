#pragma once
// Internal: reads the object trees of templates and scenes (see FORMATS.md). Safe on a worker
// thread: it only parses and looks types up. Each component's fields are read once into a
// scratch instance, so that a template with a bad field fails when it loads rather than when it
// is first used; component constructors must therefore not touch the scene.

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/detail/template_node.h"
#include "engine/assets/field_read_context.h"

namespace Engine {

class TemplateReader {
 public:
  // Throw AssetFormatError through `context`.
  static TemplateNode ReadNode(const nlohmann::json& json, FieldReadContext& context);
  static std::vector<TemplateNode> ReadRoots(const nlohmann::json& json, FieldReadContext& context);

 private:
  static void ReadTransform(const nlohmann::json& json, TemplateNode& node,
                            FieldReadContext& context);
  static TemplateComponent ReadComponent(const nlohmann::json& json, FieldReadContext& context);
};

}  // namespace Engine
