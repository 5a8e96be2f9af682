#pragma once
// Finds paths over the waypoint graph of the current map: a best-first search on a table of
// pooled search nodes, one per waypoint, with a heuristic of 0.9 times the straight-line
// distance. A node keeps the first route that reaches it unless a later one is cheaper by at
// least 1000 cost units, so the answer is a good path, not always the cheapest. Only the nodes a
// search touched are reset after it, so a search costs what it explores, not the map's size.
//
//   Navigator::Init(wayPoints);
//   std::vector<std::int32_t> path; std::vector<Way> ways;
//   if (Navigator::FindPath(fromId, toId, path, ways)) ...
//   Navigator::Destroy();
//
// Main thread only: the search state is shared.

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/type_builder.h"
#include "game/navigation/bin_heap.h"
#include "game/navigation/node_data.h"
#include "game/navigation/way.h"
#include "game/navigation/way_point_data.h"

namespace Game {

class Navigator {
  ENGINE_TYPE(Navigator)

 public:
  // NodeComparison as the heap's order, on the FinalCost that the heap keeps in its slots.
  struct NodeOrder {
    static float Key(const NodeData& data) { return data.FinalCost; }
    int operator()(float x, float y) const { return CompareCosts(x, y); }
  };
  using OpenList = BinHeap<NodeData, NodeOrder>;
  using HeapNode = OpenList::Node;

  static constexpr float HValueScale = 0.9f;

  Navigator() = delete;

  // Builds the node table; expects none (the first map, or after Destroy). Always true.
  static bool Init(std::shared_ptr<const WayPointData> data);
  // Gives every node back to the pool and forgets the map.
  static void Destroy();

  // The waypoint's position; the zero vector for an id that is not in the table.
  static glm::vec3 GetWayPointPos(std::int32_t id);
  // Waypoint ids from source to destination inclusive in `path`, one Way per segment in `ways`
  // (per connection to the next waypoint, so two connections to the same target give two).
  static bool FindPath(std::int32_t srcWayPointId, std::int32_t dstWayPointId,
                       std::vector<std::int32_t>& path, std::vector<Way>& ways);

  static HeapNode* GetNodeByWayPointId(std::int32_t wayPointId);
  static HeapNode* GetNodeByIndex(std::int32_t index);
  static float CalcHValue(const NodeData& nodeData, const NodeData& dstNodeData);
  // Never 0: of two equal costs the first is not the smaller.
  static int NodeComparison(const NodeData& x, const NodeData& y) {
    return CompareCosts(x.FinalCost, y.FinalCost);
  }
  static void ResetDirtyNodes();

 private:
  static constexpr float kReRouteMargin = 1000.0f;

  static int CompareCosts(float x, float y) { return x < y ? -1 : 1; }

  // A connection as the search reads it; the table keeps each waypoint's in authored order,
  // those to no waypoint left out.
  struct Edge {
    std::int32_t target;
    float cost;
  };

  static void BuildEdges(const std::vector<WayPointData::WayPoint>& wayPoints);
  static void Relax(const NodeData& current, const Edge& edge, const glm::vec3& destination);
  static void Reconstruct(HeapNode* destination, std::vector<std::int32_t>& path,
                          std::vector<Way>& ways);
  static void EndSearch();

  // The table is read far more often than it changes: the search walks flat arrays of
  // positions and edges beside the pooled nodes, which hold the search state.
  static std::shared_ptr<const WayPointData> mData;
  static std::vector<std::shared_ptr<HeapNode>> mNodes;
  static std::vector<HeapNode*> mNodePointers;
  static std::vector<glm::vec3> mPositions;
  static std::vector<std::int32_t> mFirstEdge;  // waypoint i's edges: [mFirstEdge[i], [i + 1])
  static std::vector<Edge> mEdges;
  static std::int32_t mNodeCount;
  static std::unordered_map<std::int32_t, std::int32_t> mNodeIndexes;
  static OpenList mOpenList;
  // Index order, so that resetting is a walk over a short list; a flag per node keeps it a set.
  static std::vector<std::int32_t> mDirtyNodes;
  static std::vector<bool> mDirtyFlags;
};

}  // namespace Game
