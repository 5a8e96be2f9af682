#pragma once
// The search state of one waypoint in the path finder. One per waypoint of the current map,
// pooled between maps; the waypoint itself is borrowed from the asset.

#include <cstdint>

#include "engine/core/object.h"
#include "framework/services/i_reference.h"
#include "game/navigation/way_point_data.h"

namespace Game {

class NodeData final : public Engine::Object, public Framework::IReference {
  ENGINE_OBJECT(NodeData)

 public:
  void Init(std::int32_t index, const WayPointData::WayPoint* wayPoint);
  // The search fields only: not closed, no links, no costs. Inline: every search resets each
  // node it touched.
  void Reset() {
    Closed = false;
    PreNodeIndex = -1;
    NextNodeIndex = -1;
    CurCost = 0.0f;
    FinalCost = 0.0f;
  }
  void Clear() override;

  std::int32_t Index = -1;
  bool Closed = false;
  std::int32_t PreNodeIndex = -1;
  std::int32_t NextNodeIndex = -1;
  const WayPointData::WayPoint* WayPoint = nullptr;
  float CurCost = 0.0f;
  float FinalCost = 0.0f;
};

}  // namespace Game
