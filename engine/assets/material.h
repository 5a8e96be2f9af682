#pragma once
// A material ("mat"): a shader name and named colour, float and texture properties, as a JSON
// record. A renderer that changes its own material works on a Clone, leaving the shared one as
// it was loaded.

#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/record_fields.h"
#include "engine/assets/texture.h"

namespace Engine {

class Material final : public Asset {
  ENGINE_OBJECT(Material)

 public:
  Material() = default;
  Material(const Material& other) = default;

  // A copy with the same name and properties, owned by its taker.
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  const std::string& GetShaderName() const { return mShader; }
  bool HasProperty(std::string_view name) const;
  bool HasColor(std::string_view name) const { return mColors.contains(name); }
  bool HasFloat(std::string_view name) const { return mFloats.contains(name); }

  // Unknown properties read as zero (or null) and are added when set.
  glm::vec4 GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const glm::vec4& color);
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

  static DecodedAsset Decode(const AssetEntry& entry);
  static void Fields(RecordFields<Material>& fields);

 protected:
  void ReleaseContent() override;

 private:
  template <class T>
  using Properties = std::map<std::string, T, std::less<>>;

  std::string mShader;
  Properties<glm::vec4> mColors;
  Properties<float> mFloats;
  Properties<std::shared_ptr<Texture>> mTextures;
};

}  // namespace Engine
