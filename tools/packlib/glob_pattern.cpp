/*
 * Splits a pattern into tokens once, then matches whole asset names against them by recursive
 * search with a table of failed attempts. Single-character wildcards and single stars stay within
 * a folder; double stars cross slashes.
 */
#include "tools/packlib/glob_pattern.h"

namespace Pack {

GlobPattern::GlobPattern(std::string_view pattern) : mText(pattern) {
  std::string text(pattern);
  if (!text.empty() && text.back() == '/') text += "**";
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '?') {
      mTokens.push_back({Kind::AnyChar, 0});
    } else if (c == '*' && i + 1 < text.size() && text[i + 1] == '*') {
      bool folders = i + 2 < text.size() && text[i + 2] == '/';
      mTokens.push_back({folders ? Kind::AnyFolders : Kind::AnyPath, 0});
      i += folders ? 2 : 1;
    } else if (c == '*') {
      mTokens.push_back({Kind::Star, 0});
    } else {
      mTokens.push_back({Kind::Literal, c});
    }
  }
}

std::string GlobPattern::FixedPrefix() const {
  std::string prefix;
  for (const Token& token : mTokens) {
    if (token.kind != Kind::Literal) break;
    prefix += token.literal;
  }
  return prefix;
}

bool GlobPattern::Matches(std::string_view name) const {
  // Remembers the (token, position) pairs that failed, so that patterns with many stars stay
  // linear in the name's length instead of backtracking without end.
  std::vector<char> failed((mTokens.size() + 1) * (name.size() + 1), 0);
  return MatchFrom(0, 0, name, failed);
}

bool GlobPattern::MatchFrom(std::size_t token, std::size_t at, std::string_view name,
                            std::vector<char>& failed) const {
  if (token == mTokens.size()) return at == name.size();
  // Rows are one wider than the name because `at` may also stand at its end: for "abc" a row has 4
  // cells, and token 2 at position 3 is cell 11.
  char& known = failed[token * (name.size() + 1) + at];
  if (known) return false;
  const Token& t = mTokens[token];
  bool matched = false;
  switch (t.kind) {
    case Kind::Literal:
      matched =
          at < name.size() && name[at] == t.literal && MatchFrom(token + 1, at + 1, name, failed);
      break;
    case Kind::AnyChar:
      matched = at < name.size() && name[at] != '/' && MatchFrom(token + 1, at + 1, name, failed);
      break;
    case Kind::Star:
      for (std::size_t end = at;; ++end) {
        if (MatchFrom(token + 1, end, name, failed)) {
          matched = true;
          break;
        }
        // The slash is tested after the attempt, so a star may end right before a slash but not
        // take it in.
        if (end == name.size() || name[end] == '/') break;
      }
      break;
    case Kind::AnyPath:
      for (std::size_t end = at; end <= name.size() && !matched; ++end) {
        matched = MatchFrom(token + 1, end, name, failed);
      }
      break;
    case Kind::AnyFolders:
      // No folder at all, or any run of characters that ends in '/'.
      matched = MatchFrom(token + 1, at, name, failed);
      for (std::size_t end = at; end < name.size() && !matched; ++end) {
        if (name[end] == '/') matched = MatchFrom(token + 1, end + 1, name, failed);
      }
      break;
  }
  // Only failures need remembering, as the first success ends the whole search.
  if (!matched) known = 1;
  return matched;
}

}  // namespace Pack
