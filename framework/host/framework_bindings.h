#pragma once
// The framework layer's one list of bindings: every class, enumeration and event that the
// script reaches, engine classes it touches included. Each class declares its script face in
// its own Bind function in bindings/; this list calls them all.

#include "engine/script/bindings.h"

namespace Framework {

class FrameworkBindings {
 public:
  FrameworkBindings() = delete;

  static void BindAll(Engine::Script::Bindings& bindings);
};

}  // namespace Framework
