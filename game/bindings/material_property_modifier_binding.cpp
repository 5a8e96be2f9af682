#include "game/bindings/binding_list.h"
#include "game/visual/material_property_modifier.h"

namespace Game::Bindings {

void BindMaterialPropertyModifier(Bindings& bindings) {
  bindings.Class<MaterialPropertyModifier>()
      .Method("EaseProperty",
              [](MaterialPropertyModifier& self, const std::shared_ptr<PropertyEaseData>& easeData) {
                self.EaseProperty(easeData.get());
              },
              {"easeData"})
      .Method("ResetSharedMaterial", &MaterialPropertyModifier::ResetSharedMaterial)
      .Property("IsEasing", &MaterialPropertyModifier::IsEasing);
}

}  // namespace Game::Bindings
