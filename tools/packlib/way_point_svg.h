#pragma once
// Internal: draws a waypoint graph as an SVG picture for the level designer: each waypoint a dot
// labelled with its Id, each connection an arrow, seen along the axis on which the graph is
// flattest. Waypoints the graph's warnings name are drawn in red.

#include <string>

#include "game/navigation/way_point_data.h"

namespace Pack {

class WayPointSvg {
 public:
  static std::string Draw(const Game::WayPointData& graph);
};

}  // namespace Pack
