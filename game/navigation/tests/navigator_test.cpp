/*
 * Tests the path search and the designer warnings on graphs built from short edge strings.
 * LineGraph turns those strings into JSON and reads it through the record decoder, as a loaded
 * asset would be. The Navigator keeps its map in static state: a test calls Init, searches with
 * Find and lets TearDown forget the map. Edge strings use zero-based indexes, whereas searches
 * take Ids, so index 0 is Id 1.
 */
#include "game/navigation/navigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_format_error.h"
#include "engine/assets/record_asset.h"

namespace Game {
namespace {

std::shared_ptr<WayPointData> ReadGraph(const std::string& json) {
  Engine::AssetEntry entry{"map.sco", "map.bundle",
                           {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}};
  return std::dynamic_pointer_cast<WayPointData>(Engine::RecordAsset::Decode(entry).asset);
}

// Waypoints on a line at x = 0, 10, 20, ... with the given connections ("from>to:cost", index
// based) and ids 1, 2, 3, ...
std::shared_ptr<WayPointData> LineGraph(int count, const std::vector<std::string>& edges) {
  std::vector<std::string> connections(static_cast<std::size_t>(count));
  for (const std::string& edge : edges) {
    std::size_t arrow = edge.find('>');
    std::size_t colon = edge.find(':');
    std::size_t from = std::stoul(edge.substr(0, arrow));
    // Without a colon, the length worked out from npos is far past the end and substr cuts it
    // there: "0>1" gives target 1 and the default cost 10.
    std::string to = edge.substr(arrow + 1, colon - arrow - 1);
    std::string cost = colon == std::string::npos ? "10" : edge.substr(colon + 1);
    std::string& list = connections[from];
    if (!list.empty()) list += ",";
    // Speed is the target index and the action name holds both indexes, so a test can tell which
    // edge a Way came from: edge 1>2 has speed 2 and name e1-2.
    list += R"({"TargetIndex":)" + to + R"(,"Cost":)" + cost + R"(,"Speed":)" + to +
            R"(,"ActionName":"e)" + std::to_string(from) + "-" + to + R"("})";
  }
  std::string json = R"({"$type":"Game.WayPointData","MapName":"line","WayPoints":[)";
  for (int i = 0; i < count; ++i) {
    if (i) json += ",";
    json += R"({"Id":)" + std::to_string(i + 1) + R"(,"Pos":[)" + std::to_string(i * 10) +
            R"(,0,0],"Connections":[)" + connections[static_cast<std::size_t>(i)] + "]}";
  }
  return ReadGraph(json + "]}");
}

class NavigatorTest : public ::testing::Test {
 protected:
  void TearDown() override { Navigator::Destroy(); }

  // path and ways are reused between searches, so a failed search has to empty them and not leave
  // the former result.
  bool Find(std::int32_t from, std::int32_t to) {
    return Navigator::FindPath(from, to, path, ways);
  }

  std::vector<std::int32_t> path;
  std::vector<Way> ways;
};

TEST_F(NavigatorTest, FindsPathsWithOneWayPerSegment) {
  // The direct edge 0>2 costs 5000 against 20 by way of 1, a gap wider than the margin of 1000, so
  // the longer chain wins.
  Navigator::Init(LineGraph(4, {"0>1", "1>2", "2>3", "0>2:5000"}));
  ASSERT_TRUE(Find(1, 4));
  EXPECT_EQ(path, (std::vector<std::int32_t>{1, 2, 3, 4}));
  ASSERT_EQ(ways.size(), 3u);
  EXPECT_EQ(ways[0].ActionName, "e0-1");
  EXPECT_FLOAT_EQ(ways[1].Speed, 2.0f);
  EXPECT_EQ(ways[2].index, 0);
}

TEST_F(NavigatorTest, AnswersTheEdgeCasesOfTheSearch) {
  struct Case {
    const char* name;
    std::vector<std::string> edges;
    std::int32_t from, to;
    bool found;
    std::vector<std::int32_t> path;
  };
  const std::vector<Case> cases = {
      {"same id, even one not in the table", {}, 7, 7, true, {7}},
      {"unknown source", {"0>1"}, 9, 2, false, {}},
      {"unknown destination", {"0>1"}, 1, 9, false, {}},
      {"edges are directed", {"1>0"}, 1, 2, false, {}},
      {"no route at all", {"0>1"}, 1, 3, false, {}},
      {"a target index out of range is ignored", {"0>7", "0>-1", "0>1"}, 1, 2, true, {1, 2}},
      // 1 reaches 3 first for 10; the route through 2 costs 2 but is not cheaper by 1000.
      {"a cheaper route by less than the margin is not taken", {"0>2:10", "0>1:1", "1>2:1"},
       1, 3, true, {1, 3}},
      {"a route cheaper by the margin is taken", {"0>2:5000", "0>1:1", "1>2:1"}, 1, 3, true,
       {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Navigator::Init(LineGraph(3, c.edges));
    EXPECT_EQ(Find(c.from, c.to), c.found);
    EXPECT_EQ(path, c.path);
    if (!c.found || c.from == c.to) {
      EXPECT_TRUE(ways.empty());
    }
    Navigator::Destroy();
  }
}

// Ways are gathered per matching connection, not per segment: one segment with two parallel
// connections gives two entries, so ways can be longer than path.size() - 1.
TEST_F(NavigatorTest, TwoConnectionsToOneTargetGiveTwoWays) {
  Navigator::Init(LineGraph(2, {"0>1:10", "0>1:20"}));
  ASSERT_TRUE(Find(1, 2));
  EXPECT_EQ(path, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(ways.size(), 2u);
}

TEST_F(NavigatorTest, EverySearchStartsFromAClearTable) {
  Navigator::Init(LineGraph(5, {"0>1", "1>2", "2>3", "3>4", "4>0", "1>3:100"}));
  ASSERT_TRUE(Find(1, 5));
  std::vector<std::int32_t> first = path;
  ASSERT_FALSE(Find(5, 9));
  ASSERT_TRUE(Find(1, 5));
  EXPECT_EQ(path, first);
  // The nodes are read after a search, so the table has to be clear when FindPath returns, not
  // just when the next search begins.
  for (std::int32_t i = 0; i < 5; ++i) {
    const NodeData& node = Navigator::GetNodeByIndex(i)->Data;
    EXPECT_FALSE(node.Closed);
    EXPECT_EQ(node.PreNodeIndex, -1);
    EXPECT_EQ(node.NextNodeIndex, -1);
    EXPECT_EQ(node.FinalCost, 0.0f);
    EXPECT_EQ(Navigator::GetNodeByIndex(i)->Index, -1);
  }
}

// Indexes 1 and 2 both carry Id 2. The edge to index 2 costs 5 and the one to index 1 costs 10,
// yet the path goes to index 1.
TEST_F(NavigatorTest, TheFirstWayPointWithAnIdAnswersForIt) {
  auto graph = LineGraph(3, {"0>1", "0>2:5"});
  graph->WayPoints[2].Id = 2;
  Navigator::Init(graph);
  EXPECT_EQ(Navigator::GetWayPointPos(2), glm::vec3(10, 0, 0));
  ASSERT_TRUE(Find(1, 2));
  EXPECT_EQ(ways[0].ActionName, "e0-1");
}

TEST_F(NavigatorTest, DestroyForgetsTheMap) {
  Navigator::Init(LineGraph(2, {"0>1"}));
  EXPECT_EQ(Navigator::GetWayPointPos(2), glm::vec3(10, 0, 0));
  Navigator::Destroy();
  EXPECT_EQ(Navigator::GetWayPointPos(2), glm::vec3(0.0f));
  EXPECT_FALSE(Find(1, 2));
  EXPECT_EQ(Navigator::GetNodeByIndex(0), nullptr);
}

// Taken as they stand, the two costs would make each round trip between 0 and 1 cheaper by 10000,
// more than the margin of 1000, so the search could go on improving them without end.
TEST_F(NavigatorTest, NegativeCostsCannotMakeTheSearchGoRoundForEver) {
  Navigator::Init(LineGraph(3, {"0>1:-5000", "1>0:-5000", "1>2"}));
  ASSERT_TRUE(Find(1, 3));
  EXPECT_EQ(path, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(WayPointDataTest, WarnsOfWhatTheDesignerShouldLookAt) {
  auto graph = LineGraph(4, {"0>1", "1>0", "1>5", "0>1:-1"});
  graph->WayPoints[1].Id = 1;
  // Findings come in waypoint order, with the unreachable ones last. Waypoints 0 and 1 lead to
  // each other and so escape that warning; nothing leads to 2 and 3.
  std::vector<std::string> warnings = graph->AuthoringWarnings();
  ASSERT_EQ(warnings.size(), 5u);
  EXPECT_EQ(warnings[0], "waypoint 0 (Id 1): Connections[1].Cost is negative; paths take it as 0");
  EXPECT_EQ(warnings[1], "waypoint 1 (Id 1) repeats the Id of waypoint 0; paths to that Id go to the first");
  EXPECT_EQ(warnings[2],
            "waypoint 1 (Id 1): Connections[1].TargetIndex 5 is not a waypoint index; the "
            "connection is ignored");
  EXPECT_EQ(warnings[3], "waypoint 2 (Id 3) is unreachable: no connection of another waypoint leads to it");
  EXPECT_EQ(warnings[4], "waypoint 3 (Id 4) is unreachable: no connection of another waypoint leads to it");
}

TEST(WayPointDataTest, AMalformedGraphIsRefusedNamingTheField) {
  try {
    ReadGraph(R"({"$type":"Game.WayPointData","WayPoints":[{"Id":1,"Connections":[{"Cost":"x"}]}]})");
    FAIL() << "read a malformed graph";
  } catch (const Engine::AssetFormatError& error) {
    EXPECT_NE(std::string(error.what()).find("/WayPoints/0/Connections/0/Cost"), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace Game
