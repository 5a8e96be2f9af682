/*
 * Describes waypoint graphs to the record reader and checks them for mistakes a designer can make.
 * The field tables tie names in the data to members; Check goes over the loaded graph and returns
 * findings with the index of the waypoint concerned, from which AuthoringWarnings keeps the text.
 */
#include "game/navigation/way_point_data.h"

#include <unordered_map>

#include "engine/assets/field_registry.h"

ENGINE_REGISTER(Game::WayPointData, "Game.WayPointData", Game, .Base<Engine::RecordAsset>())
ENGINE_FIELDS(Game::WayPointData)

namespace Game {
namespace {

std::string Describe(std::size_t index, const WayPointData::WayPoint& wayPoint) {
  return "waypoint " + std::to_string(index) + " (Id " + std::to_string(wayPoint.Id) + ")";
}

}  // namespace

// The strings are the keys in stored graphs, so changing one also means changing the data.
void WayPointData::Connection::Fields(Engine::RecordFields<Connection>& fields) {
  fields.Field("TargetIndex", &Connection::TargetIndex)
      .Field("Cost", &Connection::Cost)
      .Field("Speed", &Connection::Speed)
      .Field("ActionName", &Connection::ActionName);
}

void WayPointData::WayPoint::Fields(Engine::RecordFields<WayPoint>& fields) {
  fields.Field("Id", &WayPoint::Id)
      .Field("Pos", &WayPoint::Pos)
      .Field("Connections", &WayPoint::Connections);
}

void WayPointData::Fields(Engine::RecordFields<WayPointData>& fields) {
  fields.Field("MapName", &WayPointData::MapName).Field("WayPoints", &WayPointData::WayPoints);
}

std::vector<WayPointData::Finding> WayPointData::Check() const {
  std::vector<Finding> findings;
  std::unordered_map<std::int32_t, std::size_t> firstWithId;
  std::vector<bool> targeted(WayPoints.size(), false);
  for (std::size_t i = 0; i < WayPoints.size(); ++i) {
    const WayPoint& wayPoint = WayPoints[i];
    // emplace keeps the index stored first, so a third waypoint with the same Id is also reported
    // against the first.
    auto [first, isNew] = firstWithId.emplace(wayPoint.Id, i);
    if (!isNew) {
      findings.push_back({i, Describe(i, wayPoint) + " repeats the Id of waypoint " +
                                 std::to_string(first->second) +
                                 "; paths to that Id go to the first"});
    }
    for (std::size_t c = 0; c < wayPoint.Connections.size(); ++c) {
      std::int32_t target = wayPoint.Connections[c].TargetIndex;
      if (target < 0 || static_cast<std::size_t>(target) >= WayPoints.size()) {
        findings.push_back({i, Describe(i, wayPoint) + ": Connections[" + std::to_string(c) +
                                   "].TargetIndex " + std::to_string(target) +
                                   " is not a waypoint index; the connection is ignored"});
      } else if (static_cast<std::size_t>(target) != i) {
        // A connection from a waypoint to itself does not get here, so it does not count as
        // leading to it.
        if (wayPoint.Connections[c].Cost < 0.0f) {
          findings.push_back({i, Describe(i, wayPoint) + ": Connections[" + std::to_string(c) +
                                     "].Cost is negative; paths take it as 0"});
        }
        targeted[static_cast<std::size_t>(target)] = true;
      }
    }
  }
  // Needs the first loop to be finished, since a later waypoint may lead to an earlier one. Two
  // waypoints that lead just to each other are not reported, and neither is a graph of one.
  for (std::size_t i = 0; i < WayPoints.size(); ++i) {
    if (!targeted[i] && WayPoints.size() > 1) {
      findings.push_back({i, Describe(i, WayPoints[i]) +
                                 " is unreachable: no connection of another waypoint leads to it"});
    }
  }
  return findings;
}

std::vector<std::string> WayPointData::AuthoringWarnings() const {
  std::vector<std::string> warnings;
  // The vector returned by Check lives until the loop ends, so its texts can be moved out.
  for (Finding& finding : Check()) warnings.push_back(std::move(finding.text));
  return warnings;
}

}  // namespace Game
