#include "game/bindings/color.h"

ENGINE_REGISTER(Game::Color, "Game.Color", Game, )
