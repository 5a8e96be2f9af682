/*
 * Keeps a material as a shader name plus three separate maps from property name to value. Decode
 * parses the entry, has the list built in Fields fill a new object, and returns it together with
 * the texture references still to be resolved. The getters and setters all go through the two map
 * helpers below.
 */
#include "engine/assets/material.h"

#include "engine/assets/detail/asset_json.h"

ENGINE_REGISTER(Engine::Material, "Engine.Material", Engine, .Base<Engine::Asset>())

namespace Engine {
namespace {

// The key string is built only for a new property; an existing one is found by the view and
// overwritten in place.
template <class Map, class T>
void Set(Map& properties, std::string_view name, T value) {
  auto found = properties.find(name);
  if (found == properties.end()) {
    properties.emplace(std::string(name), std::move(value));
  } else {
    found->second = std::move(value);
  }
}

template <class Map>
typename Map::mapped_type Get(const Map& properties, std::string_view name) {
  auto found = properties.find(name);
  return found == properties.end() ? typename Map::mapped_type() : found->second;
}

}  // namespace

void Material::Fields(RecordFields<Material>& fields) {
  fields.Field("shader", &Material::mShader)
      .Field("colors", &Material::mColors)
      .Field("floats", &Material::mFloats)
      .Field("textures", &Material::mTextures);
}

// The maps are independent, so one name can be a colour and a float at once.
bool Material::HasProperty(std::string_view name) const {
  return mColors.contains(name) || mFloats.contains(name) || mTextures.contains(name);
}

glm::vec4 Material::GetColor(std::string_view name) const {
  return Get(mColors, name);
}

void Material::SetColor(std::string_view name, const glm::vec4& color) {
  Set(mColors, name, color);
}

float Material::GetFloat(std::string_view name) const {
  return Get(mFloats, name);
}

void Material::SetFloat(std::string_view name, float value) {
  Set(mFloats, name, value);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  return Get(mTextures, name);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  Set(mTextures, name, std::move(texture));
}

DecodedAsset Material::Decode(const AssetEntry& entry) {
  const nlohmann::json json = AssetJson::Parse(entry);
  FieldReadContext context(entry.Describe());
  auto material = std::make_shared<Material>();
  RecordFields<Material>::Get().Read(json, *material, context);
  // Each pending texture reference writes into a slot of this object's map, so those entries must
  // not be erased before it is assigned.
  return {material, context.TakeReferences(), {}};
}

void Material::ReleaseContent() {
  mColors.clear();
  mFloats.clear();
  mTextures.clear();
}

}  // namespace Engine
