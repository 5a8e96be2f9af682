#pragma once
// Internal: makes scene objects from a checked template tree on the main thread. The tree is
// built inactive, so that no component wakes before every field and reference is in place; then
// its root takes the active state the template gives it, and the components wake in order.

#include <memory>
#include <string>

#include "engine/assets/detail/asset_resolver.h"
#include "engine/assets/detail/template_node.h"
#include "engine/assets/field_read_context.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

class TemplateBuilder {
 public:
  // `source` names the template in messages, and `pointer` the tree's place in it (a scene's
  // roots are "/0", "/1", ...); `origin` is the bundle asset references are looked up in first.
  TemplateBuilder(std::string source, std::shared_ptr<AssetBundle> origin, std::string pointer = {})
      : mSource(std::move(source)), mPointer(std::move(pointer)), mResolver(std::move(origin)) {}

  // A new tree named `name` under `parent`, or at the root of the active scene; null (logged)
  // when it cannot be built.
  std::shared_ptr<SceneObject> Build(const TemplateNode& node, std::string name, Transform* parent);

 private:
  void Fill(const TemplateNode& node, SceneObject& object, FieldReadContext& context);
  void AddComponents(const TemplateNode& node, SceneObject& object, FieldReadContext& context);

  std::string mSource;
  std::string mPointer;
  AssetResolver mResolver;
};

}  // namespace Engine
