#pragma once
// The generated binding class of the game ("Game.ScriptBindings"): the script host finds it by
// name and calls its static "Initialize" with the domain, which installs every binding of the
// shell, the framework's list and the game layer's, and the delegate shapes of the game's
// callbacks. A game build without it starts its script with none.

#include "engine/core/type_builder.h"
#include "engine/script/script_domain.h"

namespace Game {

class ScriptBindings {
  ENGINE_TYPE(ScriptBindings)

 public:
  ScriptBindings() = delete;

  static void Initialize(Engine::Script::ScriptDomain& domain);
};

}  // namespace Game
