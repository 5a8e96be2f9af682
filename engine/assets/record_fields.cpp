/*
 * Reads references out of JSON into a name and a function that stores the object once it is found.
 * Nothing is looked up here except the component type, so a wrong type name fails during the read,
 * while a missing component shows only when the reference is assigned.
 */
#include "engine/assets/record_fields.h"

#include "engine/core/type_registry.h"

namespace Engine::FieldDetail {

const std::string& ReadReferenceName(const Json& json, FieldReadContext& context) {
  if (!json.is_string()) context.Fail("expected a name or a path");
  return json.get_ref<const std::string&>();
}

PendingReference ReadAnyReference(const Json& json, FieldReadContext& context,
                                  std::function<void(const std::shared_ptr<Object>&)> store) {
  if (!json.is_object()) context.Fail("expected {\"asset\": name} or {\"path\": path}");
  const auto asset = json.find("asset");
  const auto path = json.find("path");
  // Equal flags mean both keys are present or both are missing; exactly one is allowed.
  if ((asset == json.end()) == (path == json.end())) {
    context.Fail("expected either \"asset\" or \"path\"");
  }
  PendingReference reference;
  if (asset != json.end()) {
    FieldReadContext::Scope scope(context, "asset");
    reference.name = ReadReferenceName(*asset, context);
    // The field takes any Object, so every asset found fits.
    reference.assign = [store = std::move(store)](const std::shared_ptr<Object>& found) {
      store(found);
      return true;
    };
    return reference;
  }
  reference.target = PendingReference::Target::SceneObject;
  {
    FieldReadContext::Scope scope(context, "path");
    reference.name = ReadReferenceName(*path, context);
  }
  const TypeInfo* component = nullptr;
  // A null "component" counts as absent, and the field then gets the scene object itself.
  if (auto typeName = json.find("component"); typeName != json.end() && !typeName->is_null()) {
    FieldReadContext::Scope scope(context, "component");
    std::string name;
    ReadScalar(*typeName, name, context);
    component = TypeRegistry::Instance().Find(name);
    if (!component || !component->IsAssignableTo(Component::StaticType())) {
      context.Fail("\"" + name + "\" is not a component type");
    }
  }
  reference.assign = [store = std::move(store), component](const std::shared_ptr<Object>& found) {
    if (!component) {
      store(found);
      return true;
    }
    // The cast is unchecked: it relies on a SceneObject target being resolved to a SceneObject.
    std::shared_ptr<Component> part =
        std::static_pointer_cast<SceneObject>(found)->GetComponent(*component);
    if (!part) return false;
    store(part);
    return true;
  };
  return reference;
}

}  // namespace Engine::FieldDetail
