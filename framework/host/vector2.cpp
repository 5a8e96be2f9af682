/*
 * Registers the vector type and writes it as "(x, y)", each coordinate formatted by Engine::Value.
 */
#include "framework/host/vector2.h"

#include "engine/core/value.h"

ENGINE_REGISTER(Framework::Vector2, "Framework.Vector2", Framework, )

namespace Framework {

std::string Vector2::ToString() const {
  return "(" + Engine::Value(x).ToString() + ", " + Engine::Value(y).ToString() + ")";
}

}  // namespace Framework
