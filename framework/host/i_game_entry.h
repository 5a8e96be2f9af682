#pragma once
// The game-side registration object: the application root creates it by name ("Game.GameEntry")
// and, once the script package is loaded, hands it the domain so that it can declare the
// delegate shapes that the game's own components exchange with script code.

#include "engine/core/type_builder.h"
#include "engine/script/script_domain.h"

namespace Framework {

class IGameEntry {
  ENGINE_TYPE(IGameEntry)

 public:
  virtual ~IGameEntry() = default;

  virtual void OnInitInterpreter(Engine::Script::ScriptDomain& domain) = 0;
};

}  // namespace Framework
