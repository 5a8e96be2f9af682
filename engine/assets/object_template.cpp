/*
 * Holds a parsed tree of nodes and builds scene objects from it on demand. Decode reads the JSON
 * once into a constant tree; each Instantiate hands that tree to a fresh TemplateBuilder, so
 * instances share no state through the template.
 */
#include "engine/assets/object_template.h"

#include "engine/assets/asset_bundle.h"
#include "engine/assets/detail/asset_json.h"
#include "engine/assets/detail/template_builder.h"
#include "engine/assets/detail/template_reader.h"
#include "engine/core/console.h"

ENGINE_REGISTER(Engine::ObjectTemplate, "Engine.ObjectTemplate", Engine, .Base<Engine::Asset>())

namespace Engine {

std::string ObjectTemplate::GetRootName() const {
  return mRoot ? mRoot->name : std::string();
}

std::shared_ptr<SceneObject> ObjectTemplate::Instantiate(Transform* parent) const {
  if (!mRoot) {
    Console::LogError("Instantiate(\"" + GetName() + "\"): the template is destroyed or empty");
    return nullptr;
  }
  std::string source = "\"" + GetName() + "\"";
  // Template "Hero" from bundle "units" is described as "Hero" in bundle units; without a bundle
  // name only the quoted part remains.
  if (!GetBundleName().empty()) source += " in bundle " + GetBundleName();
  return TemplateBuilder(std::move(source), GetBundle())
      .Build(*mRoot, mRoot->name + "(Clone)", parent);
}

DecodedAsset ObjectTemplate::Decode(const AssetEntry& entry) {
  const nlohmann::json json = AssetJson::Parse(entry);
  FieldReadContext context(entry.Describe());
  auto root = std::make_shared<const TemplateNode>(TemplateReader::ReadNode(json, context));
  return {std::make_shared<ObjectTemplate>(std::move(root)), {}, {}};
}

}  // namespace Engine
