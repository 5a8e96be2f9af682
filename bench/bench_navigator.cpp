// Navigator::FindPath against Boost Graph's astar_search on the same generated map: a square grid
// of waypoints one unit apart, each joined to its four neighbours in both directions with costs of
// one to two times the distance, and one waypoint in eight with a diagonal shortcut, over the same
// 1 000 random source and destination pairs. Both use 0.9 times the straight-line distance as the
// heuristic. An iteration is the 1 000 searches; the argument is the number of waypoints, so the
// three sizes show how each scales. Boost resets every vertex's state per search, the navigator
// only what the search touched.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <random>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/peer_compare.h"
#include "game/navigation/navigator.h"

namespace {

// Sets the number of pairs in a map and divides the per-search counters, so each benchmark
// iteration must run the whole pair list exactly once.
constexpr int kSearches = 1000;

// One direction of a link. The ends are zero-based indexes into Map::positions, and the way back
// is a separate edge with its own cost.
struct Edge {
  int from, to;
  float cost;
};

struct Map {
  int side = 0;
  std::vector<glm::vec3> positions;
  std::vector<Edge> edges;
  std::vector<std::pair<int, int>> pairs;
};

// The side is rounded to a whole number, so the real count differs from the argument: 1000 gives
// side 32 and 1024 waypoints, 100000 gives side 316 and 99856. The seed is fixed and all draws
// share one generator, so both benchmarks get the same map, and an added or reordered draw changes
// everything after it.
Map MakeMap(int wayPoints) {
  Map map;
  map.side = static_cast<int>(std::lround(std::sqrt(wayPoints)));
  std::mt19937 random(20270102);
  std::uniform_real_distribution<float> factor(1.0f, 2.0f);
  // Must match the row-by-row order in which positions are filled: with side 32, x 3 and y 2 give
  // index 67.
  auto at = [&map](int x, int y) { return y * map.side + x; };
  for (int y = 0; y < map.side; ++y) {
    for (int x = 0; x < map.side; ++x) {
      map.positions.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(y));
    }
  }
  // Each direction draws its own factor. As no factor is below 1, no edge costs less than its
  // length, which keeps the scaled straight-line heuristic from overestimating.
  auto join = [&](int a, int b, float distance) {
    map.edges.push_back({a, b, distance * factor(random)});
    map.edges.push_back({b, a, distance * factor(random)});
  };
  for (int y = 0; y < map.side; ++y) {
    for (int x = 0; x < map.side; ++x) {
      if (x + 1 < map.side) join(at(x, y), at(x + 1, y), 1.0f);
      if (y + 1 < map.side) join(at(x, y), at(x, y + 1), 1.0f);
      if (x + 1 < map.side && y + 1 < map.side && random() % 8 == 0) {
        join(at(x, y), at(x + 1, y + 1), std::sqrt(2.0f));
      }
    }
  }
  std::uniform_int_distribution<int> node(0, map.side * map.side - 1);
  // Both ends are drawn independently, so a pair may have the same source and destination.
  for (int i = 0; i < kSearches; ++i) map.pairs.emplace_back(node(random), node(random));
  return map;
}

std::shared_ptr<Game::WayPointData> AsWayPoints(const Map& map) {
  auto data = std::make_shared<Game::WayPointData>();
  data->MapName = "grid";
  data->WayPoints.resize(map.positions.size());
  for (std::size_t i = 0; i < map.positions.size(); ++i) {
    // Ids start at 1 while map indexes start at 0, which is why the searches pass from + 1 and to
    // + 1.
    data->WayPoints[i].Id = static_cast<std::int32_t>(i) + 1;
    data->WayPoints[i].Pos = map.positions[i];
  }
  for (const Edge& edge : map.edges) {
    data->WayPoints[static_cast<std::size_t>(edge.from)].Connections.push_back(
        {edge.to, edge.cost, 1.0f, "walk"});
  }
  return data;
}

}  // namespace

static void BM_NavigatorFindPath(benchmark::State& state) {
  const Map map = MakeMap(static_cast<int>(state.range(0)));
  Game::Navigator::Init(AsWayPoints(map));
  std::vector<std::int32_t> path;
  std::vector<Game::Way> ways;
  // Room for long routes: at side 316 this is 2528 entries, against 630 steps between opposite
  // corners without diagonals.
  path.reserve(static_cast<std::size_t>(map.side) * 8);
  ways.reserve(static_cast<std::size_t>(map.side) * 8);
  std::size_t found = 0;
  // An untimed pass over the same pairs, so that buffers growing on first use are not counted as
  // allocations of the measured searches.
  for (const auto& [from, to] : map.pairs) found += Game::Navigator::FindPath(from + 1, to + 1, path, ways);
  const auto before = Bench::AllocationCount();
  for (auto _ : state) {
    for (const auto& [from, to] : map.pairs) {
      found += Game::Navigator::FindPath(from + 1, to + 1, path, ways);
    }
  }
  state.counters["allocs/search"] = benchmark::Counter(
      static_cast<double>(Bench::AllocationCount() - before) /
      static_cast<double>(state.iterations() * kSearches));
  // Inverting the rate gives seconds per search: 1000 searches in 50 ms come out as 0.00005,
  // printed with a micro suffix.
  state.counters["us/search"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kSearches),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Game::Navigator::Destroy();
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_NavigatorFindPath)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

namespace {

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, float>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

// Thrown to leave astar_search, which otherwise runs until its queue is empty.
struct FoundGoal {};

class StopAtGoal : public boost::default_astar_visitor {
 public:
  explicit StopAtGoal(Vertex goal) : mGoal(goal) {}
  // Called when a vertex leaves the queue, when its cheapest route is settled. Stopping on
  // discovery instead could accept a dearer route.
  void examine_vertex(Vertex u, const Graph&) const {
    if (u == mGoal) throw FoundGoal{};
  }

 private:
  Vertex mGoal;
};

class Distance : public boost::astar_heuristic<Graph, float> {
 public:
  // Keeps a pointer, so the positions must outlive the search; Boost passes the heuristic by
  // value, and copies stay cheap.
  Distance(const std::vector<glm::vec3>& positions, Vertex goal)
      : mPositions(&positions), mGoal(goal) {}
  float operator()(Vertex v) const {
    // Shares the navigator's own scale so that both searches are guided equally: offsets of 3 and
    // 4 units give 5 times the scale.
    return glm::distance((*mPositions)[v], (*mPositions)[mGoal]) * Game::Navigator::HValueScale;
  }

 private:
  const std::vector<glm::vec3>* mPositions;
  Vertex mGoal;
};

}  // namespace

static void BM_BoostAstarSearch(benchmark::State& state) {
  const Map map = MakeMap(static_cast<int>(state.range(0)));
  Graph graph(map.positions.size());
  for (const Edge& edge : map.edges) {
    boost::add_edge(static_cast<Vertex>(edge.from), static_cast<Vertex>(edge.to), edge.cost, graph);
  }
  // Reused by all searches, since astar_search initialises both arrays for every vertex at its
  // start.
  std::vector<Vertex> predecessors(map.positions.size());
  std::vector<float> distances(map.positions.size());
  std::vector<Vertex> path;
  path.reserve(static_cast<std::size_t>(map.side) * 8);
  std::size_t found = 0;
  auto search = [&](int from, int to) {
    auto source = static_cast<Vertex>(from), goal = static_cast<Vertex>(to);
    try {
      boost::astar_search(graph, source, Distance(map.positions, goal),
                          boost::predecessor_map(predecessors.data())
                              .distance_map(distances.data())
                              .visitor(StopAtGoal(goal)));
    } catch (const FoundGoal&) {
      path.clear();
      // Follows predecessors back, so the path is stored from goal to source. With equal ends the
      // loop is skipped and the path is the source alone.
      for (Vertex v = goal; v != source; v = predecessors[v]) path.push_back(v);
      path.push_back(source);
      ++found;
    }
  };
  for (const auto& [from, to] : map.pairs) search(from, to);
  for (auto _ : state) {
    for (const auto& [from, to] : map.pairs) search(from, to);
  }
  state.counters["us/search"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kSearches),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_BoostAstarSearch)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Compares the largest size only; the names carry the benchmark argument, not the rounded waypoint
// count.
BENCH_PEER_NAMED("BM_NavigatorFindPath/100000", "BM_BoostAstarSearch/100000", 0.5);

BENCH_PEER_MAIN()
