#pragma once
// The game layer's one list of bindings: every game-side class the script reaches. Each class
// declares its script face in its own Bind function (one file per class, named after it); this
// list calls them all. The script host installs it after the framework's list. Script functions
// handed to the widgets are guarded: an error in one is logged and the widget goes on.

#include "engine/script/bindings.h"

namespace Game {

class GameBindings {
 public:
  GameBindings() = delete;

  static void BindAll(Engine::Script::Bindings& bindings);
};

}  // namespace Game
