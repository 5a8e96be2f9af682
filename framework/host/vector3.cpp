/*
 * Registers the vector type and writes it as "(x, y, z)", each coordinate formatted by
 * Engine::Value.
 */
#include "framework/host/vector3.h"

#include "engine/core/value.h"

ENGINE_REGISTER(Framework::Vector3, "Framework.Vector3", Framework, )

namespace Framework {

std::string Vector3::ToString() const {
  return "(" + Engine::Value(x).ToString() + ", " + Engine::Value(y).ToString() + ", " +
         Engine::Value(z).ToString() + ")";
}

}  // namespace Framework
