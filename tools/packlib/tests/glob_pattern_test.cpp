/*
 * Checks GlobPattern::Matches against a table of patterns and names, then against patterns that
 * would punish naive backtracking.
 */
#include "tools/packlib/glob_pattern.h"

#include <gtest/gtest.h>

namespace PackTest {
namespace {

struct GlobCase {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(GlobPatternTest, MatchesResourceNames) {
  const GlobCase cases[] = {
      {"hero.prefab", "hero.prefab", true},
      {"hero.prefab", "hero.prefabs", false},
      {"ui/", "ui/icons.tex", true},
      {"ui/", "ui/deep/icon.tex", true},
      {"ui/", "uix/icon.tex", false},
      {"ui/*.tex", "ui/icons.tex", true},
      {"ui/*.tex", "ui/deep/icons.tex", false},
      {"ui/**.tex", "ui/deep/icons.tex", true},
      {"**/*.sp", "logo.sp", true},
      {"**/*.sp", "i18n/en/logo.sp", true},
      {"a/**/b.txt", "a/b.txt", true},
      {"a/**/b.txt", "a/x/y/b.txt", true},
      {"a/**/b.txt", "ab.txt", false},
      {"ils_?.txt", "ils_d.txt", true},
      {"ils_?.txt", "ils_/.txt", false},
      {"*", "top.txt", true},
      {"*", "folder/file.txt", false},
  };
  for (const GlobCase& c : cases) {
    EXPECT_EQ(Pack::GlobPattern(c.pattern).Matches(c.name), c.matches)
        << c.pattern << " " << c.name;
  }
}

TEST(GlobPatternTest, ManyStarsStayFast) {
  // The names contain no b, so both matches must fail; trying every split of 1000 letters among
  // the stars would practically never finish.
  Pack::GlobPattern pattern("*a*a*a*a*a*a*a*a*a*a*a*a*b");
  EXPECT_FALSE(pattern.Matches(std::string(1000, 'a')));
  Pack::GlobPattern deep("**a**a**a**a**a**a**a**a**b");
  EXPECT_FALSE(deep.Matches(std::string(1000, 'a')));
}

}  // namespace
}  // namespace PackTest
