#pragma once
// The script face of Engine.Object, the root of every bound object class, which every domain
// installs first:
//   obj:ToString()                  the object's text
//   obj:Is(Framework.SomeClass)     whether it can be held as that class
//   Engine.Object.IsAlive(value)    false for nil, released handles and destroyed objects

#include "engine/script/bindings.h"

namespace Engine::Script {

class ObjectBinding {
 public:
  static void Bind(Bindings& bindings);
};

}  // namespace Engine::Script
