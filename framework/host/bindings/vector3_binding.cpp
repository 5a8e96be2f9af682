/*
 * Lets scripts build a Vector3 from three floats and use x, y and z as named properties.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector3.h"

namespace Framework::HostBindings {

void BindVector3(Bindings& bindings) {
  bindings.Class<Vector3>()
      .Constructor<float, float, float>({"x", "y", "z"})
      .Property("x", &Vector3::x)
      .Property("y", &Vector3::y)
      .Property("z", &Vector3::z);
}

}  // namespace Framework::HostBindings
