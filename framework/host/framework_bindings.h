#pragma once
// The framework layer's one list of bindings: every class, enumeration and event that the
// script reaches, engine classes it touches included. Each class declares its script face in
// its own Bind function in bindings/; this list calls them all.
//
// Modules above the script host (the application root, the boot flow) cannot be reached from
// here; each adds the list of its own bindings once, as it loads, and BindAll calls those after
// its own, in the order the modules loaded:
//
//   [[maybe_unused]] const bool kAdded = (FrameworkBindings::AddModule(&BindAppModule), true);

#include "engine/script/bindings.h"

namespace Framework {

class FrameworkBindings {
 public:
  using ModuleBindings = void (*)(Engine::Script::Bindings&);

  FrameworkBindings() = delete;

  static void BindAll(Engine::Script::Bindings& bindings);
  static void AddModule(ModuleBindings bind);
};

}  // namespace Framework
