#pragma once
// The game layer's one list of bindings: every game-side class the script reaches. Each class
// declares its script face in its own Bind function (one file per class, named after it); this
// list calls them all. The script host installs it after the framework's list. Callback
// properties are written by the script and read back as nil: a function handed to native code
// does not come back.

#include "engine/script/bindings.h"

namespace Game {

class GameBindings {
 public:
  GameBindings() = delete;

  static void BindAll(Engine::Script::Bindings& bindings);
};

}  // namespace Game
