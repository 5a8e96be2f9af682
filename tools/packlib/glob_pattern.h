#pragma once
// Internal: a pattern over full resource names. "*" matches within one folder level, "**" across
// levels ("**/" also matches no folder at all), "?" one character other than '/'. A pattern that
// ends in '/' names a folder and matches everything below it.

#include <string>
#include <string_view>
#include <vector>

namespace Pack {

class GlobPattern {
 public:
  explicit GlobPattern(std::string_view pattern);

  bool Matches(std::string_view name) const;
  const std::string& Text() const { return mText; }
  // The literal text before the first wildcard: every name the pattern matches starts with it.
  std::string FixedPrefix() const;

 private:
  enum class Kind { Literal, AnyChar, Star, AnyPath, AnyFolders };
  struct Token {
    Kind kind;
    char literal;
  };

  bool MatchFrom(std::size_t token, std::size_t at, std::string_view name,
                 std::vector<char>& failed) const;

  std::string mText;
  std::vector<Token> mTokens;
};

}  // namespace Pack
