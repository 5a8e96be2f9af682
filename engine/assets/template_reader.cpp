/*
 * Parses object templates from JSON into TemplateNode trees without touching a scene. ReadRoots
 * takes an array of nodes, and ReadNode reads one node with its transform, its components and, by
 * recursion, its children. The code after a context.Fail relies on that call not returning, and
 * the open scopes give the failure its key path.
 */
#include "engine/assets/detail/template_reader.h"

#include "engine/assets/field_registry.h"
#include "engine/assets/record_fields.h"
#include "engine/core/type_registry.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

constexpr int kLayerCount = 32;

// A missing or null key leaves out as it was, so the defaults of the node stand. The scope puts
// the key into the path of any error from ReadValue.
template <class M>
void ReadKey(const nlohmann::json& json, const char* key, M& out, FieldReadContext& context) {
  auto found = json.find(key);
  if (found == json.end() || found->is_null()) return;
  FieldReadContext::Scope scope(context, key);
  FieldDetail::ReadValue(*found, out, context);
}

// Null means there is nothing to read, for a missing key as for a JSON null; any other value that
// is not an array fails. The scope is opened here only for that error, since the callers open
// their own around the items.
const nlohmann::json* FindArray(const nlohmann::json& json, const char* key,
                                FieldReadContext& context) {
  auto found = json.find(key);
  if (found == json.end() || found->is_null()) return nullptr;
  if (!found->is_array()) {
    FieldReadContext::Scope scope(context, key);
    context.Fail("expected an array");
  }
  return &*found;
}

}  // namespace

TemplateNode TemplateReader::ReadNode(const nlohmann::json& json, FieldReadContext& context) {
  if (!json.is_object()) context.Fail("expected an object");
  TemplateNode node;
  ReadKey(json, "name", node.name, context);
  ReadKey(json, "active", node.active, context);
  ReadKey(json, "layer", node.layer, context);
  ReadKey(json, "tag", node.tag, context);
  // The scope inside ReadKey has closed by now, so the key is entered again for the message.
  // Layers 0 and 31 pass; -1 and 32 fail.
  if (node.layer < 0 || node.layer >= kLayerCount) {
    FieldReadContext::Scope scope(context, "layer");
    context.Fail("a layer is 0 to " + std::to_string(kLayerCount - 1));
  }
  if (auto transform = json.find("transform"); transform != json.end() && !transform->is_null()) {
    FieldReadContext::Scope scope(context, "transform");
    ReadTransform(*transform, node, context);
  }
  if (const nlohmann::json* components = FindArray(json, "components", context)) {
    FieldReadContext::Scope scope(context, "components");
    for (std::size_t i = 0; i < components->size(); ++i) {
      FieldReadContext::Scope item(context, i);
      node.components.push_back(ReadComponent((*components)[i], context));
    }
  }
  if (const nlohmann::json* children = FindArray(json, "children", context)) {
    FieldReadContext::Scope scope(context, "children");
    for (std::size_t i = 0; i < children->size(); ++i) {
      FieldReadContext::Scope item(context, i);
      node.children.push_back(ReadNode((*children)[i], context));
    }
  }
  return node;
}

std::vector<TemplateNode> TemplateReader::ReadRoots(const nlohmann::json& json,
                                                    FieldReadContext& context) {
  if (!json.is_array()) context.Fail("expected an array of objects");
  std::vector<TemplateNode> roots;
  for (std::size_t i = 0; i < json.size(); ++i) {
    FieldReadContext::Scope item(context, i);
    roots.push_back(ReadNode(json[i], context));
  }
  return roots;
}

// Each part stands alone: with only "position" given, rotation and scale keep the node's defaults.
void TemplateReader::ReadTransform(const nlohmann::json& json, TemplateNode& node,
                                   FieldReadContext& context) {
  if (!json.is_object()) context.Fail("expected an object");
  ReadKey(json, "position", node.position, context);
  ReadKey(json, "rotation", node.rotation, context);
  ReadKey(json, "scale", node.scale, context);
}

TemplateComponent TemplateReader::ReadComponent(const nlohmann::json& json,
                                                FieldReadContext& context) {
  if (!json.is_object()) context.Fail("expected an object");
  auto typeName = json.find("$type");
  if (typeName == json.end() || !typeName->is_string()) {
    context.Fail("\"$type\" must name the component type");
  }
  // This refers to the string inside json and is valid only as long as json is.
  const std::string& name = typeName->get_ref<const std::string&>();
  const TypeInfo* type = TypeRegistry::Instance().Find(name);
  if (!type) context.Fail("no type is registered as \"" + name + "\"");
  // Transform is refused because a scene object has one already, which TemplateBuilder fills from
  // the node's position, rotation and scale. CanCreate must hold before CreateInstance is called
  // below.
  if (!type->IsAssignableTo(Component::StaticType()) || !type->CanCreate() ||
      type->IsAssignableTo(Transform::StaticType())) {
    context.Fail(name + " is not a component type that can be added");
  }
  // The whole object is kept, "$type" and "$enabled" included, because TemplateBuilder reads the
  // fields from it again for each object it builds. A component is enabled unless "$enabled" says
  // otherwise.
  TemplateComponent component{type, true, json};
  ReadKey(json, "$enabled", component.enabled, context);
  // A trial read into a throwaway instance makes a bad field fail while parsing, before any scene
  // object exists. A type without registered fields skips this, and its other keys go unchecked.
  if (const ObjectFields* fields = FieldRegistry::Find(*type)) {
    std::shared_ptr<Object> scratch = type->CreateInstance();
    fields->Read(json, *scratch, context);
    // The references point into the scratch instance; they are collected again for each build.
    context.TakeReferences();
  }
  return component;
}

}  // namespace Engine
