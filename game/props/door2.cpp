/*
 * Registers a door type that adds no behaviour to DoorBase, whose Greet does nothing.
 */
#include "game/props/door2.h"

ENGINE_REGISTER(Game::Door2, "Game.Door2", Game, .Base<Game::DoorBase>())
