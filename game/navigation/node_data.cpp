/*
 * Init ties a node to its waypoint and Clear unties it; Reset alone keeps that tie between
 * searches.
 */
#include "game/navigation/node_data.h"

ENGINE_REGISTER(Game::NodeData, "Game.NodeData", Game, .Base<Engine::Object>()
                    .Implements<Framework::IReference>())

namespace Game {

void NodeData::Init(std::int32_t index, const WayPointData::WayPoint* wayPoint) {
  Index = index;
  WayPoint = wayPoint;
  Reset();
}

void NodeData::Clear() {
  Reset();
  WayPoint = nullptr;
  Index = -1;
}

}  // namespace Game
