/*
 * Lets scripts build a quaternion from four floats, with w last, or through the static Euler,
 * whose argument is in degrees; the components and eulerAngles are registered as properties.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/host/quaternion.h"

namespace Framework::HostBindings {

void BindQuaternion(Bindings& bindings) {
  bindings.Class<Quaternion>()
      .Constructor<float, float, float, float>({"x", "y", "z", "w"})
      .StaticMethod("Euler", &Quaternion::Euler, {"degrees"})
      .Property("eulerAngles", &Quaternion::EulerAngles)
      .Property("x", &Quaternion::x)
      .Property("y", &Quaternion::y)
      .Property("z", &Quaternion::z)
      .Property("w", &Quaternion::w);
}

}  // namespace Framework::HostBindings
