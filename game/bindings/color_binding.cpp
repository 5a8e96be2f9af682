#include "game/bindings/binding_list.h"
#include "game/bindings/color.h"

namespace Game::Bindings {

void BindColor(Bindings& bindings) {
  bindings.Class<Color>()
      .Constructor<float, float, float, float>({"r", "g", "b", "a"})
      .Property("r", &Color::r)
      .Property("g", &Color::g)
      .Property("b", &Color::b)
      .Property("a", &Color::a);
}

}  // namespace Game::Bindings
