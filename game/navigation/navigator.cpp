/*
 * Init turns the waypoints into parallel tables that share one index: pooled search nodes,
 * positions and edge ranges. FindPath translates ids to indexes, then pops the open node with the
 * least FinalCost and relaxes its edges until the destination itself is popped or the heap runs
 * empty. Reconstruct reads the result from the links left in the nodes, and EndSearch then clears
 * the heap and those links for the next search. Init has to come before a search, and Destroy
 * before another Init.
 */
#include "game/navigation/navigator.h"

#include <algorithm>
#include <glm/geometric.hpp>

ENGINE_REGISTER(Game::Navigator, "Game.Navigator", Game, .AsStatic())

namespace Game {

std::shared_ptr<const WayPointData> Navigator::mData;
std::vector<std::shared_ptr<Navigator::HeapNode>> Navigator::mNodes;
std::vector<Navigator::HeapNode*> Navigator::mNodePointers;
std::vector<glm::vec3> Navigator::mPositions;
std::vector<std::int32_t> Navigator::mFirstEdge;
std::vector<Navigator::Edge> Navigator::mEdges;
std::int32_t Navigator::mNodeCount = 0;
std::unordered_map<std::int32_t, std::int32_t> Navigator::mNodeIndexes;
Navigator::OpenList Navigator::mOpenList(NodeOrder{}, 32);
std::vector<std::int32_t> Navigator::mDirtyNodes;
std::vector<bool> Navigator::mDirtyFlags;

namespace {

// The flag keeps an index from being listed twice when a later route improves the same node.
void MarkDirty(std::vector<std::int32_t>& dirty, std::vector<bool>& flags, std::int32_t index) {
  if (flags[static_cast<std::size_t>(index)]) return;
  flags[static_cast<std::size_t>(index)] = true;
  dirty.push_back(index);
}

}  // namespace

bool Navigator::Init(std::shared_ptr<const WayPointData> data) {
  mNodeIndexes.clear();
  mData = std::move(data);
  mNodeCount = 0;
  // Without data the table stays empty, so no id is found and FindPath fails unless both ids are
  // equal.
  if (!mData) return true;
  const std::vector<WayPointData::WayPoint>& wayPoints = mData->WayPoints;
  mNodes.reserve(wayPoints.size());
  for (std::size_t i = 0; i < wayPoints.size(); ++i) {
    std::shared_ptr<HeapNode> node = HeapNode::Create();
    // The node borrows a pointer into mData's vector, so mData has to be held as long as the nodes
    // are in use.
    node->Data.Init(static_cast<std::int32_t>(i), &wayPoints[i]);
    // Nodes are appended while mNodeCount restarts at 0, so nodes left from an earlier map would
    // shift every index.
    mNodePointers.push_back(node.get());
    mNodes.push_back(std::move(node));
    ++mNodeCount;
    // For a repeated id emplace keeps the first waypoint; later ones can still be reached through
    // connections, which use indexes.
    mNodeIndexes.emplace(wayPoints[i].Id, static_cast<std::int32_t>(i));
  }
  // Comes after the loop because targets are checked against the finished mNodeCount.
  BuildEdges(wayPoints);
  mDirtyFlags.assign(wayPoints.size(), false);
  return true;
}

void Navigator::BuildEdges(const std::vector<WayPointData::WayPoint>& wayPoints) {
  mPositions.clear();
  mFirstEdge.clear();
  mEdges.clear();
  for (const WayPointData::WayPoint& wayPoint : wayPoints) {
    mPositions.push_back(wayPoint.Pos);
    mFirstEdge.push_back(static_cast<std::int32_t>(mEdges.size()));
    for (const WayPointData::Connection& connection : wayPoint.Connections) {
      if (connection.TargetIndex < 0 || connection.TargetIndex >= mNodeCount) continue;
      // A negative cost from a broken asset would let the search go round a loop for ever.
      mEdges.push_back({connection.TargetIndex, std::max(connection.Cost, 0.0f)});
    }
  }
  // The extra entry closes the last waypoint's range. Waypoints with 2, 0 and 3 valid connections
  // give 0, 2, 2, 5, so waypoint 1 has the empty range from 2 to 2.
  mFirstEdge.push_back(static_cast<std::int32_t>(mEdges.size()));
}

void Navigator::Destroy() {
  // Clearing the heap writes to the nodes it holds, so this comes before they go back to the pool.
  mOpenList.Clear();
  mNodeIndexes.clear();
  for (std::shared_ptr<HeapNode>& node : mNodes) HeapNode::Release(std::move(node));
  mNodes.clear();
  mNodePointers.clear();
  mPositions.clear();
  mFirstEdge.clear();
  mEdges.clear();
  mNodeCount = 0;
  mDirtyNodes.clear();
  mDirtyFlags.clear();
  mData.reset();
}

glm::vec3 Navigator::GetWayPointPos(std::int32_t id) {
  HeapNode* node = GetNodeByWayPointId(id);
  return node ? node->Data.WayPoint->Pos : glm::vec3(0.0f);
}

Navigator::HeapNode* Navigator::GetNodeByWayPointId(std::int32_t wayPointId) {
  auto found = mNodeIndexes.find(wayPointId);
  return found == mNodeIndexes.end() ? nullptr : GetNodeByIndex(found->second);
}

Navigator::HeapNode* Navigator::GetNodeByIndex(std::int32_t index) {
  if (index < 0 || index >= mNodeCount) return nullptr;
  return mNodePointers[static_cast<std::size_t>(index)];
}

float Navigator::CalcHValue(const NodeData& nodeData, const NodeData& dstNodeData) {
  return glm::distance(nodeData.WayPoint->Pos, dstNodeData.WayPoint->Pos) * HValueScale;
}

void Navigator::ResetDirtyNodes() {
  for (std::int32_t index : mDirtyNodes) {
    mNodePointers[static_cast<std::size_t>(index)]->Data.Reset();
    mDirtyFlags[static_cast<std::size_t>(index)] = false;
  }
  mDirtyNodes.clear();
}

bool Navigator::FindPath(std::int32_t srcWayPointId, std::int32_t dstWayPointId,
                         std::vector<std::int32_t>& path, std::vector<Way>& ways) {
  path.clear();
  ways.clear();
  // Answered before the lookup, so equal ids succeed even when the table does not contain them.
  if (srcWayPointId == dstWayPointId) {
    path.push_back(srcWayPointId);
    return true;
  }
  HeapNode* source = GetNodeByWayPointId(srcWayPointId);
  HeapNode* destination = GetNodeByWayPointId(dstWayPointId);
  if (!source || !destination) return false;

  const glm::vec3& goal = mPositions[static_cast<std::size_t>(destination->Data.Index)];
  // The slot takes its key before FinalCost is set below. The source is alone in the heap, so it
  // is popped first whatever its key.
  mOpenList.Push(source);
  source->Data.CurCost = 0.0f;
  source->Data.FinalCost = CalcHValue(source->Data, destination->Data);
  MarkDirty(mDirtyNodes, mDirtyFlags, source->Data.Index);
  while (HeapNode* current = mOpenList.Pop()) {
    current->Data.Closed = true;
    if (current == destination) {
      // Must run before EndSearch, which resets the links it follows.
      Reconstruct(destination, path, ways);
      EndSearch();
      return true;
    }
    auto index = static_cast<std::size_t>(current->Data.Index);
    const Edge* first = mEdges.data() + mFirstEdge[index];
    const Edge* last = mEdges.data() + mFirstEdge[index + 1];
    for (const Edge* edge = first; edge != last; ++edge) Relax(current->Data, *edge, goal);
  }
  EndSearch();
  return false;
}

// Inline: the search calls it for every edge it follows.
inline void Navigator::Relax(const NodeData& current, const Edge& edge, const glm::vec3& destination) {
  const auto target = static_cast<std::size_t>(edge.target);
  HeapNode* neighbour = mNodePointers[target];
  NodeData& data = neighbour->Data;
  float g = current.CurCost + edge.cost;
  float f = g + glm::distance(mPositions[target], destination) * HValueScale;
  // neighbour->Index is the position in the heap, while data.Index is the position in the table. A
  // node neither in the heap nor closed has not been reached in this search.
  bool reached = neighbour->Index >= 0 || data.Closed;
  // With a FinalCost of 1500, a new f of 600 is refused and 500 is accepted. Edge costs are not
  // negative, so no route back to the source passes this test and its PreNodeIndex stays -1, where
  // Reconstruct stops.
  if (reached && !(f <= data.FinalCost - kReRouteMargin)) return;
  data.Closed = false;
  data.PreNodeIndex = current.Index;
  data.CurCost = g;
  // Written before Modify or Push, because the heap copies its key from here.
  data.FinalCost = f;
  MarkDirty(mDirtyNodes, mDirtyFlags, data.Index);
  if (neighbour->Index >= 0) {
    mOpenList.Modify(neighbour);
  } else {
    mOpenList.Push(neighbour);
  }
}

void Navigator::Reconstruct(HeapNode* destination, std::vector<std::int32_t>& path,
                            std::vector<Way>& ways) {
  NodeData* node = &destination->Data;
  // The search leaves links only from a node back to its predecessor, so this walk adds the
  // forward ones. The destination keeps NextNodeIndex -1, which ends the second loop.
  while (node->PreNodeIndex >= 0) {
    NodeData* previous = &GetNodeByIndex(node->PreNodeIndex)->Data;
    previous->NextNodeIndex = node->Index;
    node = previous;
  }
  path.push_back(node->WayPoint->Id);
  while (node->NextNodeIndex >= 0) {
    // Read from the waypoint itself, since an Edge carries neither speed nor action name.
    for (const WayPointData::Connection& connection : node->WayPoint->Connections) {
      if (connection.TargetIndex == node->NextNodeIndex) {
        ways.push_back(Way{0, connection.Speed, connection.ActionName});
      }
    }
    node = &GetNodeByIndex(node->NextNodeIndex)->Data;
    path.push_back(node->WayPoint->Id);
  }
}

void Navigator::EndSearch() {
  mOpenList.Clear();
  ResetDirtyNodes();
}

}  // namespace Game
