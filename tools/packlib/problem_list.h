#pragma once
// Internal: the problems a build meets, one line each, "<file>: <what is wrong>". A build goes
// on collecting after the first so that one run reports everything it can.

#include <string>
#include <string_view>
#include <vector>

namespace Pack {

class ProblemList {
 public:
  void Add(std::string_view file, std::string_view message);
  // A line that already starts with the file ("scripts/a.lua:3: ...").
  void AddLine(std::string line) { mLines.push_back(std::move(line)); }
  void Append(const ProblemList& other);
  bool Empty() const { return mLines.empty(); }
  const std::vector<std::string>& Lines() const { return mLines; }

 private:
  std::vector<std::string> mLines;
};

}  // namespace Pack
