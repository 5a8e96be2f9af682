/*
 * Ties the generic list base to the ranking row type. The class adds no state or behaviour of its
 * own, and its field list is just that of the base.
 */
#pragma once
// The recycling list of ranking rows.

#include "engine/scene/component_of.h"
#include "game/ui/infinity_base.h"
#include "game/ui/rankings_game_one.h"

namespace Game {

class RankingsGameInfinity
    : public Engine::ComponentOf<RankingsGameInfinity, InfinityBase<RankingsGameOne>> {
  ENGINE_OBJECT(RankingsGameInfinity)

 public:
  RankingsGameInfinity() = default;
  RankingsGameInfinity(const RankingsGameInfinity&) = default;

  static void Fields(Engine::RecordFields<RankingsGameInfinity>& fields) {
    fields.Base<InfinityBase<RankingsGameOne>>();
  }
};

}  // namespace Game
