/*
 * Turns a parsed TemplateNode tree into scene objects. Build creates the root, and Fill sets its
 * tag, layer and transform, adds the components and recurses into the children. One
 * FieldReadContext goes through the whole tree and gathers the references, which are resolved only
 * once every object exists.
 */
#include "engine/assets/detail/template_builder.h"

#include "engine/assets/asset_format_error.h"
#include "engine/assets/field_registry.h"
#include "engine/core/console.h"

namespace Engine {

std::shared_ptr<SceneObject> TemplateBuilder::Build(const TemplateNode& node, std::string name,
                                                    Transform* parent) {
  std::shared_ptr<SceneObject> root =
      parent ? SceneObject::Create(std::move(name), *parent) : SceneObject::Create(std::move(name));
  if (!root) return nullptr;
  // The root stays inactive while fields and references are still being set; its own state from
  // the node is applied as the last step.
  root->SetActive(false);
  FieldReadContext context(mSource, mPointer);
  try {
    Fill(node, *root, context);
  } catch (const AssetFormatError& error) {
    Console::LogError(error.what());
    // The children made so far hang under the root, so it is the root that has to go when a field
    // is refused halfway.
    root->DestroyImmediate();
    return nullptr;
  }
  mResolver.Resolve(context.TakeReferences(), root.get());
  root->SetActive(node.active);
  return root;
}

void TemplateBuilder::Fill(const TemplateNode& node, SceneObject& object,
                           FieldReadContext& context) {
  object.SetTag(node.tag);
  object.SetLayer(node.layer);
  Transform& transform = object.GetTransform();
  transform.SetLocalPosition(node.position);
  transform.SetLocalEulerAngles(node.rotation);
  transform.SetLocalScale(node.scale);
  AddComponents(node, object, context);
  // The scopes follow the keys of the template, so a bad field in the second component of the
  // first child is reported under children/0/components/1.
  FieldReadContext::Scope children(context, "children");
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    FieldReadContext::Scope item(context, i);
    const TemplateNode& childNode = node.children[i];
    std::shared_ptr<SceneObject> child = SceneObject::Create(childNode.name, transform);
    child->SetActive(childNode.active);
    Fill(childNode, *child, context);
  }
}

void TemplateBuilder::AddComponents(const TemplateNode& node, SceneObject& object,
                                    FieldReadContext& context) {
  FieldReadContext::Scope components(context, "components");
  for (std::size_t i = 0; i < node.components.size(); ++i) {
    FieldReadContext::Scope item(context, i);
    const TemplateComponent& listed = node.components[i];
    std::shared_ptr<Component> component = object.AddComponent(*listed.type);
    // A component that could not be added is passed over, and the rest of the list is still built.
    if (!component) continue;
    component->SetEnabled(listed.enabled);
    if (const ObjectFields* fields = FieldRegistry::Find(*listed.type)) {
      fields->Read(listed.fields, *component, context);
    }
  }
}

}  // namespace Engine
