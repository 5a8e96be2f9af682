/*
 * Walks the JSON of an object tree. Collect goes down through components and children, reading
 * fields into newly created components so that the context gathers their references. HasObject
 * follows a slash-separated path by child names and creates nothing.
 */
#include "tools/packlib/template_references.h"

#include "engine/assets/field_registry.h"
#include "engine/core/type_registry.h"

namespace Pack {
namespace {

// A missing key and a value that is not an array both give null, so callers treat either as an
// empty list.
const nlohmann::json* FindArray(const nlohmann::json& node, const char* key) {
  auto found = node.find(key);
  return found != node.end() && found->is_array() ? &*found : nullptr;
}

void CollectComponent(const nlohmann::json& component, Engine::FieldReadContext& context,
                      std::vector<std::shared_ptr<Engine::Object>>& scratch) {
  // Relies on "$type" being present and a string, which the engine's template reader has already
  // established.
  const Engine::TypeInfo* type =
      Engine::TypeRegistry::Instance().Find(component["$type"].get_ref<const std::string&>());
  const Engine::ObjectFields* fields = type ? Engine::FieldRegistry::Find(*type) : nullptr;
  // A component whose type is unknown or has no registered fields adds no references.
  if (!fields) return;
  std::shared_ptr<Engine::Object> instance = type->CreateInstance();
  fields->Read(component, *instance, context);
  scratch.push_back(std::move(instance));
}

}  // namespace

void TemplateReferences::Collect(const nlohmann::json& node, Engine::FieldReadContext& context,
                                 std::vector<std::shared_ptr<Engine::Object>>& scratch) {
  if (const nlohmann::json* components = FindArray(node, "components")) {
    // The nested scopes give the context its position, such as "components[0].icon", and each ends
    // with its block.
    Engine::FieldReadContext::Scope scope(context, "components");
    for (std::size_t i = 0; i < components->size(); ++i) {
      Engine::FieldReadContext::Scope item(context, i);
      CollectComponent((*components)[i], context, scratch);
    }
  }
  if (const nlohmann::json* children = FindArray(node, "children")) {
    Engine::FieldReadContext::Scope scope(context, "children");
    for (std::size_t i = 0; i < children->size(); ++i) {
      Engine::FieldReadContext::Scope item(context, i);
      Collect((*children)[i], context, scratch);
    }
  }
}

// For "arm/hand" the first round finds "arm" among the root's children and the second finds "hand"
// among those of "arm". An empty part, as in "arm/" or "/hand", names nothing.
bool TemplateReferences::HasObject(const nlohmann::json& root, std::string_view path) {
  if (path.empty()) return true;
  const nlohmann::json* current = &root;
  while (current) {
    std::size_t cut = path.find('/');
    std::string_view name = path.substr(0, cut);
    if (name.empty()) return false;
    const nlohmann::json* next = nullptr;
    if (const nlohmann::json* children = FindArray(*current, "children")) {
      for (const nlohmann::json& child : *children) {
        auto childName = child.find("name");
        bool named = childName != child.end() && childName->is_string();
        // A child without a string name is matched as "GameObject".
        if ((named ? childName->get_ref<const std::string&>() : "GameObject") == name) {
          // The first child with the name is taken; a later sibling of the same name is not
          // searched, even if the rest of the path exists only there.
          next = &child;
          break;
        }
      }
    }
    if (cut == std::string_view::npos) return next != nullptr;
    current = next;
    path.remove_prefix(cut + 1);
  }
  return false;
}

}  // namespace Pack
