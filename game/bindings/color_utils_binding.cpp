#include "game/bindings/binding_list.h"
#include "game/bindings/color.h"
#include "game/ui/color_utils.h"

namespace Game::Bindings {

void BindColorUtils(Bindings& bindings) {
  bindings.Class<ColorUtils>().StaticMethod(
      "Parse", [](std::int64_t hexColor) { return Color(ColorUtils::Parse(hexColor)); },
      {"hexColor"});
}

}  // namespace Game::Bindings
