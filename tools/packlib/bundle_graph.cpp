/*
 * Keeps a directed graph of bundles as nested maps from a bundle to those it needs, filled by
 * AddEdge. CheckCycles walks it depth first and hands each closing edge to ReportCycle, while
 * DependenciesOf collects what can be reached from one bundle. The sorted maps make messages and
 * results independent of the order in which edges were added.
 */
#include "tools/packlib/bundle_graph.h"

#include <algorithm>
#include <set>

namespace Pack {

void BundleGraph::AddEdge(const std::string& from, const std::string& to, const std::string& file,
                          const std::string& reason) {
  mEdges[from].try_emplace(to, Edge{file, reason});
}

bool BundleGraph::CheckCycles(ProblemList& problems) const {
  enum class State { Unseen, OnPath, Done };
  std::map<std::string, State> states;
  std::vector<std::string> path;
  bool ok = true;
  // Depth first from each bundle in name order; an edge back to a bundle on the current path
  // closes a cycle.
  auto visit = [&](auto& self, const std::string& bundle) -> void {
    states[bundle] = State::OnPath;
    path.push_back(bundle);
    if (auto edges = mEdges.find(bundle); edges != mEdges.end()) {
      for (const auto& [to, edge] : edges->second) {
        // A bundle not met before is inserted here with the zero state, Unseen. One that is Done
        // is skipped, so shared dependencies are walked once.
        State state = states[to];
        if (state == State::OnPath) {
          ReportCycle(path, to, problems);
          ok = false;
        } else if (state == State::Unseen) {
          self(self, to);
        }
      }
    }
    path.pop_back();
    states[bundle] = State::Done;
  };
  for (const auto& [from, edges] : mEdges) {
    if (states[from] == State::Unseen) visit(visit, from);
  }
  return ok;
}

void BundleGraph::ReportCycle(const std::vector<std::string>& path, const std::string& closing,
                              ProblemList& problems) const {
  // Only the part of the path from `closing` on belongs to the cycle. With path a, b, c and an
  // edge from c back to b, the text reads "b -> c (...) -> b (...)" and leaves a out.
  auto start = std::find(path.begin(), path.end(), closing);
  std::string text = "bundles need each other: " + closing;
  std::string file;
  for (auto at = start; at != path.end(); ++at) {
    const std::string& to = at + 1 == path.end() ? closing : *(at + 1);
    // Both lookups succeed because neighbours on the path, and the closing pair, were reached
    // through an existing edge.
    const Edge& edge = mEdges.at(*at).at(to);
    if (file.empty()) file = edge.file;
    text += " -> " + to + " (" + edge.reason + ")";
  }
  problems.Add(file, text);
}

std::vector<std::string> BundleGraph::DependenciesOf(const std::string& bundle) const {
  std::set<std::string> found;
  std::vector<std::string> pending{bundle};
  while (!pending.empty()) {
    std::string current = std::move(pending.back());
    pending.pop_back();
    auto edges = mEdges.find(current);
    if (edges == mEdges.end()) continue;
    for (const auto& [to, edge] : edges->second) {
      // Only newly found bundles are queued, so the loop ends even if the graph has cycles.
      // Skipping `bundle` keeps it out of its own result when a cycle leads back to it.
      if (to != bundle && found.insert(to).second) pending.push_back(to);
    }
  }
  return {found.begin(), found.end()};
}

}  // namespace Pack
