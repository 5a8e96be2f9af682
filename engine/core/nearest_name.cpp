/*
 * Measures the edit distance from a misspelt name to each known name and keeps the smallest within
 * a limit that grows with the known name's length. Suggestion wraps the result of Find in text.
 * Find returns a view into the caller's characters, which must outlive it.
 */
#include "engine/core/nearest_name.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace Engine {
namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// One row of the distance table at a time.
std::size_t NearestName::Distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  // Turning an empty prefix of `a` into the first j characters of `b` takes j insertions.
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Holds the previous row's value at j - 1, which row[j - 1] has already overwritten.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const std::size_t substitution = diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::optional<std::string_view> NearestName::Find(std::string_view name,
                                                  std::span<const std::string_view> known) {
  std::optional<std::string_view> best;
  std::size_t bestDistance = 0;
  for (std::string_view candidate : known) {
    const std::size_t distance = Distance(name, candidate);
    // "screen" allows 6 / 3 = 2 edits, so "scren" at distance 1 matches; a two-letter name still
    // allows 1. On a tie the earlier candidate stays.
    const std::size_t allowed = std::max<std::size_t>(1, candidate.size() / 3);
    if (distance <= allowed && (!best || distance < bestDistance)) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

std::string NearestName::Suggestion(std::string_view name,
                                    std::span<const std::string_view> known) {
  const std::optional<std::string_view> nearest = Find(name, known);
  return nearest ? " (did you mean \"" + std::string(*nearest) + "\"?)" : std::string();
}

}  // namespace Engine
