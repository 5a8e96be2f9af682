#pragma once
// The framework layer's one list of bindings: every class, enumeration and event that the
// script reaches, engine classes it touches included. Each class declares its script face in
// its own Bind function in bindings/; this list calls them all.
//
// Modules above the script host (the application root, the boot flow) cannot be reached from
// here; each adds the list of its own bindings from its RegisterTypes(), and BindAll calls those
// after its own, in the order they were added (a module after those it depends on):
//
//   ENGINE_REGISTRATION(AppBindings) {
//     Framework::FrameworkBindings::AddModule(&Framework::AppBindings::BindAppModule);
//   }

#include "engine/core/registration.h"
#include "engine/script/bindings.h"

namespace Framework {

class FrameworkBindings {
 public:
  using ModuleBindings = void (*)(Engine::Script::Bindings&);

  FrameworkBindings() = delete;

  static void BindAll(Engine::Script::Bindings& bindings);
  // Adding the same list again changes nothing.
  static void AddModule(ModuleBindings bind);
};

}  // namespace Framework
