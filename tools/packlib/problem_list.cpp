/*
 * Formats each problem as one line, file first and then the message, and keeps lines in the order
 * they arrive.
 */
#include "tools/packlib/problem_list.h"

namespace Pack {

void ProblemList::Add(std::string_view file, std::string_view message) {
  std::string line(file);
  line += ": ";
  line += message;
  mLines.push_back(std::move(line));
}

void ProblemList::Append(const ProblemList& other) {
  mLines.insert(mLines.end(), other.mLines.begin(), other.mLines.end());
}

}  // namespace Pack
