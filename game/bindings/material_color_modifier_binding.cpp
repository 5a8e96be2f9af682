#include "game/bindings/binding_list.h"
#include "game/bindings/color.h"
#include "game/visual/material_color_modifier.h"

namespace Game::Bindings {

void BindMaterialColorModifier(Bindings& bindings) {
  bindings.Class<MaterialColorModifier>()
      .Method("EaseColor",
              [](MaterialColorModifier& self, std::shared_ptr<Engine::Material> targetMaterial,
                 const std::string& colorPropertyName, float duration, const Color& targetColor) {
                self.EaseColor(targetMaterial, colorPropertyName, duration, targetColor.ToGlm());
              },
              {"targetMaterial", "colorPropertyName", "duration", "targetColor"})
      .Method("ResetSharedMaterial", &MaterialColorModifier::ResetSharedMaterial)
      .Property("IsEasing", &MaterialColorModifier::IsEasing);
}

}  // namespace Game::Bindings
