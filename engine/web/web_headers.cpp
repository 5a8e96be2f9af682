/*
 * Compares header names byte by byte with A to Z folded to lower case, independent of the locale.
 * The map's ordering and the equality test share this folding, so they agree on which names are
 * the same.
 */
#include "engine/web/web_headers.h"

#include <algorithm>

namespace Engine {

namespace {

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool WebHeaderNameLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

bool WebHeaderNameLess::Equal(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace Engine
