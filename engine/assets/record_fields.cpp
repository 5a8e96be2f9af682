/*
 * Holds the readers behind the field mapping that need no template: each checks the kind of the
 * JSON value and fails through the context before using it. Integers of any width pass through one
 * 64-bit form, which the caller then range-checks against the field's own type. References are not
 * looked up here; they are packed with a closure that stores the object once it is found.
 */
#include "engine/assets/record_fields.h"

#include "engine/core/type_registry.h"

namespace Engine::FieldDetail {
namespace {

// Doubles from -2^63 up to (not including) 2^64 convert exactly to the 64-bit types.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

}  // namespace

void ReadBool(const Json& json, bool& out, FieldReadContext& context) {
  if (!json.is_boolean()) context.Fail("expected true or false");
  out = json.get<bool>();
}

void ReadString(const Json& json, std::string& out, FieldReadContext& context) {
  if (!json.is_string()) context.Fail("expected a string");
  out = json.get_ref<const std::string&>();
}

double ReadNumber(const Json& json, FieldReadContext& context) {
  if (!json.is_number()) context.Fail("expected a number");
  return json.get<double>();
}

// When negative is set the result is in signedValue, otherwise in unsignedValue; the caller must
// test the flag before using either.
WholeNumber ReadWholeNumber(const Json& json, FieldReadContext& context) {
  WholeNumber number;
  if (json.is_number_unsigned()) {
    number.unsignedValue = json.get<std::uint64_t>();
  } else if (json.is_number_integer()) {
    number.signedValue = json.get<std::int64_t>();
    number.negative = number.signedValue < 0;
    number.unsignedValue = static_cast<std::uint64_t>(number.signedValue);
  } else if (json.is_number_float()) {
    const double value = json.get<double>();
    // 3.0 is taken as 3, while 3.5 fails.
    if (std::trunc(value) != value) context.Fail("expected an integer");
    // Must come before the casts below, because converting a double outside the target type's
    // range is undefined. -2^63 is still accepted, 2^64 is not.
    if (value < -kTwoTo63 || value >= kTwoTo64) context.Fail("integer out of range");
    number.negative = value < 0;
    if (number.negative) {
      number.signedValue = static_cast<std::int64_t>(value);
    } else {
      number.unsignedValue = static_cast<std::uint64_t>(value);
    }
  } else {
    context.Fail("expected an integer");
  }
  return number;
}

const std::string& ReadReferenceName(const Json& json, FieldReadContext& context) {
  if (!json.is_string()) context.Fail("expected a name or a path");
  return json.get_ref<const std::string&>();
}

PendingReference ReadAnyReference(const Json& json, FieldReadContext& context,
                                  std::function<void(const std::shared_ptr<Object>&)> store) {
  if (!json.is_object()) context.Fail("expected {\"asset\": name} or {\"path\": path}");
  const auto asset = json.find("asset");
  const auto path = json.find("path");
  // The two tests are equal when both keys are present or both are missing, so exactly one of them
  // has to be given.
  if ((asset == json.end()) == (path == json.end())) {
    context.Fail("expected either \"asset\" or \"path\"");
  }
  PendingReference reference;
  if (asset != json.end()) {
    FieldReadContext::Scope scope(context, "asset");
    reference.name = ReadReferenceName(*asset, context);
    // Any object fits here, so the assignment cannot be refused for its type.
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
  if (auto typeName = json.find("component"); typeName != json.end() && !typeName->is_null()) {
    FieldReadContext::Scope scope(context, "component");
    std::string name;
    ReadString(*typeName, name, context);
    component = TypeRegistry::Instance().Find(name);
    // Checked while reading, so a misspelt component name fails with its key path instead of
    // surfacing when the reference is resolved.
    if (!component || !component->IsAssignableTo(Component::StaticType())) {
      context.Fail("\"" + name + "\" is not a component type");
    }
  }
  // Without a component type the scene object itself is stored. With one, the object found must
  // carry that component, and false reports that it does not. The static cast relies on the
  // SceneObject target set above.
  reference.assign = [store = std::move(store), component](const std::shared_ptr<Object>& found) {
    if (!component) {
      store(found);
      return true;
    }
    std::shared_ptr<Component> part =
        std::static_pointer_cast<SceneObject>(found)->GetComponent(*component);
    if (!part) return false;
    store(part);
    return true;
  };
  return reference;
}

}  // namespace Engine::FieldDetail
