#include "engine/assets/record_asset.h"

#include "engine/assets/detail/asset_json.h"
#include "engine/core/type_registry.h"

ENGINE_REGISTER(Engine::RecordAsset, "Engine.RecordAsset", Engine, .Base<Engine::Asset>())

namespace Engine {
namespace {

const TypeInfo& RecordType(const nlohmann::json& json, FieldReadContext& context) {
  if (!json.is_object()) context.Fail("expected an object");
  auto name = json.find("$type");
  if (name == json.end() || !name->is_string()) context.Fail("\"$type\" must name the record type");
  const std::string& typeName = name->get_ref<const std::string&>();
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (!type) context.Fail("no type is registered as \"" + typeName + "\"");
  if (!type->IsAssignableTo(RecordAsset::StaticType()) || !type->CanCreate()) {
    context.Fail(typeName + " is not a record type that can be created");
  }
  return *type;
}

}  // namespace

DecodedAsset RecordAsset::Decode(const AssetEntry& entry) {
  const nlohmann::json json = AssetJson::Parse(entry);
  FieldReadContext context(entry.Describe());
  const TypeInfo& type = RecordType(json, context);
  std::shared_ptr<Object> record = type.CreateInstance();
  if (const ObjectFields* fields = FieldRegistry::Find(type)) fields->Read(json, *record, context);
  return {std::static_pointer_cast<Asset>(record), context.TakeReferences(), {}};
}

}  // namespace Engine
