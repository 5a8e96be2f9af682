/*
 * Registers the ranking list component and its fields with the engine.
 */
#include "game/ui/rankings_game_infinity.h"

#include "engine/assets/field_registry.h"

ENGINE_REGISTER(Game::RankingsGameInfinity, "Game.RankingsGameInfinity", Game,
                .Base<Engine::Component>())
ENGINE_FIELDS(Game::RankingsGameInfinity)
