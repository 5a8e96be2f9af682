#include <string>

#include "game/bindings/binding_list.h"
#include "game/visual/property_ease_data.h"

namespace Game::Bindings {

void BindPropertyEaseData(Bindings& bindings) {
  bindings.Class<PropertyEaseData>()
      .Constructor<>()
      .Property(
          "PropertyName", [](const PropertyEaseData& self) { return self.PropertyName; },
          [](PropertyEaseData& self, std::string name) { self.PropertyName = std::move(name); })
      .Property(
          "StartValue", [](const PropertyEaseData& self) { return self.StartValue; },
          [](PropertyEaseData& self, float value) { self.StartValue = value; })
      .Property(
          "EndValue", [](const PropertyEaseData& self) { return self.EndValue; },
          [](PropertyEaseData& self, float value) { self.EndValue = value; })
      .Property(
          "Duration", [](const PropertyEaseData& self) { return self.Duration; },
          [](PropertyEaseData& self, float value) { self.Duration = value; });
}

}  // namespace Game::Bindings
