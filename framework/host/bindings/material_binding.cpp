#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/material.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

using Engine::Material;

namespace {

// Colours reach the script as {r, g, b, a} sequences.
std::vector<float> GetColor(const Material& self, const std::string& name) {
  const glm::vec4 color = self.GetColor(name);
  return {color.r, color.g, color.b, color.a};
}

void SetColor(Material& self, const std::string& name, const std::vector<float>& color) {
  if (color.size() != 4) {
    throw std::invalid_argument("a colour is {r, g, b, a}, not " + std::to_string(color.size()) +
                                " numbers");
  }
  self.SetColor(name, {color[0], color[1], color[2], color[3]});
}

}  // namespace

void BindMaterial(Bindings& bindings) {
  bindings.Class<Material>()
      .Property("name", &Material::GetName)
      .Property("shader", &Material::GetShaderName)
      .Method("HasProperty", &Material::HasProperty, {"name"})
      .Method("GetColor", &GetColor, {"name"})
      .Method("SetColor", &SetColor, {"name", "color"})
      .Method("GetFloat", &Material::GetFloat, {"name"})
      .Method("SetFloat", &Material::SetFloat, {"name", "value"});
}

}  // namespace Framework::HostBindings
