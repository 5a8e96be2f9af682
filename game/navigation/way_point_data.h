#pragma once
// The waypoint graph of one map, as the level designer authors it: waypoints in an array (a
// waypoint's position there is its index) with directed, costed connections to other indexes.
// Stored as a record asset ("sco"):
//
//   {"$type": "Game.WayPointData", "MapName": "farm",
//    "WayPoints": [{"Id": 1, "Pos": [0, 0, 0],
//                   "Connections": [{"TargetIndex": 1, "Cost": 5, "Speed": 2, "ActionName":
//                   "walk"}]},
//                  {"Id": 2, "Pos": [5, 0, 0]}]}

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/assets/record_asset.h"

namespace Game {

class WayPointData final : public Engine::RecordAsset {
  ENGINE_OBJECT(WayPointData)

 public:
  struct Connection {
    std::int32_t TargetIndex = 0;  // an index into WayPoints, not an Id
    float Cost = 0.0f;
    float Speed = 0.0f;      // handed on to the mover, not used by the search
    std::string ActionName;  // likewise

    static void Fields(Engine::RecordFields<Connection>& fields);
  };

  struct WayPoint {
    std::int32_t Id = 0;
    glm::vec3 Pos{0.0f};
    std::vector<Connection> Connections;  // in authored order

    static void Fields(Engine::RecordFields<WayPoint>& fields);
  };

  std::string MapName;
  std::vector<WayPoint> WayPoints;

  // What the designer should look at, each about one waypoint (its index): connections that
  // lead nowhere, negative costs, ids given twice and waypoints that no connection leads to.
  // The graph loads all the same.
  struct Finding {
    std::size_t wayPoint;
    std::string text;
  };
  std::vector<Finding> Check() const;
  // The findings' texts.
  std::vector<std::string> AuthoringWarnings() const override;

  static void Fields(Engine::RecordFields<WayPointData>& fields);
};

}  // namespace Game
