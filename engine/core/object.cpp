/*
 * Registers the root type; ToString follows the virtual GetType to name it.
 */
#include "engine/core/object.h"

ENGINE_REGISTER(Engine::Object, "Engine.Object", Engine, )

namespace Engine {

std::string Object::ToString() const { return GetType().FullName(); }

}  // namespace Engine
