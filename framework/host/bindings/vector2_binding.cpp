/*
 * Lets scripts build a Vector2 from two floats and use x and y as named properties.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector2.h"

namespace Framework::HostBindings {

void BindVector2(Bindings& bindings) {
  bindings.Class<Vector2>()
      .Constructor<float, float>({"x", "y"})
      .Property("x", &Vector2::x)
      .Property("y", &Vector2::y);
}

}  // namespace Framework::HostBindings
