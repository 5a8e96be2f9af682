#include "game/navigation/way.h"

// The script knows it as the path-move action's own record.
ENGINE_REGISTER(Game::Way, "Game.ActionPathMove.Way", Game, )
