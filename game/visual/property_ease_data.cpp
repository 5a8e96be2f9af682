/*
 * Registers the record of a number pulse with the engine.
 */
#include "game/visual/property_ease_data.h"

ENGINE_REGISTER(Game::PropertyEaseData, "Game.PropertyEaseData", Game, .Base<Engine::Object>())
