/*
 * Creates a record of whatever registered type the JSON names and fills its fields. Decode first
 * tries to stream the text directly into the object; if the type does not qualify, it parses a
 * full JSON tree and reads from that. Only the tree path can return pending references and
 * explains a bad type name.
 */
#include "engine/assets/record_asset.h"

#include "engine/assets/detail/asset_json.h"
#include "engine/core/type_registry.h"

ENGINE_REGISTER(Engine::RecordAsset, "Engine.RecordAsset", Engine, .Base<Engine::Asset>())

namespace Engine {
namespace {

// The checks build on each other and rely on Fail not returning: the type pointer is dereferenced
// right after its null check.
const TypeInfo& RecordType(const nlohmann::json& json, FieldReadContext& context) {
  if (!json.is_object()) context.Fail("expected an object");
  auto name = json.find("$type");
  if (name == json.end() || !name->is_string()) context.Fail("\"$type\" must name the record type");
  const std::string& typeName = name->get_ref<const std::string&>();
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (!type) context.Fail("no type is registered as \"" + typeName + "\"");
  // RecordType accepts only types deriving from RecordAsset, which is what makes the static casts
  // to Asset in Decode valid.
  if (!type->IsAssignableTo(RecordAsset::StaticType()) || !type->CanCreate()) {
    context.Fail(typeName + " is not a record type that can be created");
  }
  return *type;
}

// Records whose type comes first and whose fields hold no references are read straight from the
// text, which saves building the tree of a large record (the manifest); null otherwise.
std::shared_ptr<Object> StreamedRecord(const AssetEntry& entry) {
  const std::string_view text(reinterpret_cast<const char*>(entry.bytes.data()),
                              entry.bytes.size());
  const std::string typeName = RecordStream::LeadingType(text);
  const TypeInfo* type = typeName.empty() ? nullptr : TypeRegistry::Instance().Find(typeName);
  // Null here is no error: Decode falls back to the tree, where RecordType gives the exact
  // message.
  if (!type || !type->IsAssignableTo(RecordAsset::StaticType()) || !type->CanCreate()) {
    return nullptr;
  }
  const ObjectFields* fields = FieldRegistry::Find(*type);
  if (!fields || !fields->CanStream()) return nullptr;
  std::shared_ptr<Object> record = type->CreateInstance();
  fields->Stream(text, entry.Describe(), *record);
  return record;
}

}  // namespace

DecodedAsset RecordAsset::Decode(const AssetEntry& entry) {
  if (std::shared_ptr<Object> record = StreamedRecord(entry)) {
    return {std::static_pointer_cast<Asset>(record), {}, {}};
  }
  const nlohmann::json json = AssetJson::Parse(entry);
  FieldReadContext context(entry.Describe());
  const TypeInfo& type = RecordType(json, context);
  std::shared_ptr<Object> record = type.CreateInstance();
  // A type without registered fields still yields a record, left with its default values.
  if (const ObjectFields* fields = FieldRegistry::Find(type)) fields->Read(json, *record, context);
  return {std::static_pointer_cast<Asset>(record), context.TakeReferences(), {}};
}

}  // namespace Engine
