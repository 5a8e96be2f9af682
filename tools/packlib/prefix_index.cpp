/*
 * Files values under string prefixes, then gathers those whose prefix starts a given name.
 */
#include "tools/packlib/prefix_index.h"

#include <algorithm>

namespace Pack {

void PrefixIndex::Add(std::string prefix, std::size_t value) {
  auto length = std::lower_bound(mLengths.begin(), mLengths.end(), prefix.size());
  // Keeps the lengths sorted and unique, so that Find can stop at the first one longer than the
  // name.
  if (length == mLengths.end() || *length != prefix.size()) mLengths.insert(length, prefix.size());
  mByPrefix[std::move(prefix)].push_back(value);
}

std::vector<std::size_t> PrefixIndex::Find(std::string_view name) const {
  std::vector<std::size_t> found;
  std::string key;
  for (std::size_t length : mLengths) {
    if (length > name.size()) break;
    key.assign(name.substr(0, length));
    auto filed = mByPrefix.find(key);
    if (filed != mByPrefix.end()) found.insert(found.end(), filed->second.begin(), filed->second.end());
  }
  // A value filed under both "a" and "ab" turns up twice for "abc".
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace Pack
