#include "game/bindings/binding_list.h"
#include "game/ui/digital.h"

namespace Game::Bindings {

void BindDigital(Bindings& bindings) {
  bindings.Class<Digital>()
      .StaticMethod("ToShow", &Digital::ToShow, {"str", "auto"})
      .StaticMethod(
          "FormatValue",
          [](double value, std::int64_t divisor, std::int64_t hex, const std::string& units) {
            return Digital::FormatValue(value, divisor, hex, units);
          },
          {"value", "divisor", "hex", "formatParams"})
      .StaticMethod(
          "FormatValueChineseSimplified",
          [](double value, std::int64_t divisor, std::int64_t hex, const std::string& units) {
            return Digital::FormatValueChineseSimplified(value, divisor, hex, units);
          },
          {"value", "divisor", "hex", "formatParams"});
}

}  // namespace Game::Bindings
