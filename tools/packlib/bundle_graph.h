#pragma once
// Internal: which bundle needs which. A bundle needs another when one of its assets references
// an asset of the other; each edge keeps the first reference that made it, for messages.

#include <map>
#include <string>
#include <vector>

#include "tools/packlib/problem_list.h"

namespace Pack {

class BundleGraph {
 public:
  // `file` and `reason` say which reference makes `from` need `to`.
  void AddEdge(const std::string& from, const std::string& to, const std::string& file,
               const std::string& reason);
  // False, with one problem per cycle, when bundles need each other.
  bool CheckCycles(ProblemList& problems) const;
  // Every bundle that `bundle` needs directly or through others, sorted, without itself.
  std::vector<std::string> DependenciesOf(const std::string& bundle) const;

 private:
  struct Edge {
    std::string file;
    std::string reason;
  };

  void ReportCycle(const std::vector<std::string>& path, const std::string& closing,
                   ProblemList& problems) const;

  std::map<std::string, std::map<std::string, Edge>> mEdges;
};

}  // namespace Pack
