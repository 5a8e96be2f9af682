#pragma once
// The game-side registration object ("Game.GameEntry"): declares the delegate shapes that the
// game's own components exchange with script code, and the converters that turn script
// functions into native comparisons and predicates over script objects.

#include "engine/core/object.h"
#include "framework/host/i_game_entry.h"

namespace Game {

class GameEntry final : public Engine::Object, public Framework::IGameEntry {
  ENGINE_OBJECT(GameEntry)

 public:
  GameEntry() = default;

  void OnInitInterpreter(Engine::Script::ScriptDomain& domain) override;
};

}  // namespace Game
