/*
 * Pins down the rules for RelativePath: which texts Parse refuses and with what reason, that
 * accepted text is kept unchanged, and how parents, joins and containment work. The refusals run
 * as a table of parameters; the other tests build paths through Parse and treat the
 * default-constructed path as the root.
 */
#include "engine/io/relative_path.h"

#include <gtest/gtest.h>

#include <string>

using Engine::IoErrc;
using Engine::RelativePath;

namespace {

// A text to refuse and a piece of the message that must explain why.
struct BadPath {
  std::string text;
  std::string reason;
};

class RelativePathRefuses : public testing::TestWithParam<BadPath> {};

TEST_P(RelativePathRefuses, WithAnErrorQuotingThePath) {
  auto parsed = RelativePath::Parse(GetParam().text);
  ASSERT_FALSE(parsed.Ok());
  EXPECT_EQ(parsed.Error().Code(), IoErrc::InvalidPath);
  EXPECT_NE(parsed.Error().Message().find(GetParam().reason), std::string::npos)
      << parsed.Error().Message();
}

// Dot segments are refused and not resolved, so "a/.." fails although it never climbs above its
// start. The last text needs its explicit length, or the string would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    BadPaths, RelativePathRefuses,
    testing::Values(BadPath{"", "empty path"}, BadPath{"/etc/passwd", "absolute"},
                    BadPath{"/", "absolute"}, BadPath{"..", "\"..\""},
                    BadPath{"a/../../b", "\"..\""}, BadPath{"a/..", "\"..\""},
                    BadPath{"./a", "\".\""}, BadPath{"a/./b", "\".\""},
                    BadPath{"a//b", "empty segment"}, BadPath{"a/", "empty segment"},
                    BadPath{"a\\..\\b", "backslash"}, BadPath{std::string("a\0b", 3), "NUL"}));

TEST(RelativePath, KeepsValidTextAsItIs) {
  // "..a" and "b.." pass because only a whole segment of dots is refused.
  for (const char* text : {"a", "res/x/y.bundle", ".hidden", "..a/b..", "with space/ü.txt"}) {
    auto parsed = RelativePath::Parse(text);
    ASSERT_TRUE(parsed.Ok()) << text;
    EXPECT_EQ(parsed->Str(), text);
  }
}

TEST(RelativePath, ParentFileNameAndJoin) {
  RelativePath path = RelativePath::Parse("res/x/y.bundle").Value();
  EXPECT_EQ(path.FileName(), "y.bundle");
  EXPECT_EQ(path.Parent().Str(), "res/x");
  // Three steps lead from "res/x/y.bundle" over "res/x" and "res" to the root, whose parent is
  // again the root.
  EXPECT_TRUE(path.Parent().Parent().Parent().IsRoot());
  EXPECT_TRUE(RelativePath().Parent().IsRoot());

  EXPECT_EQ(path.Parent().Join("z.bundle")->Str(), "res/x/z.bundle");
  EXPECT_EQ(RelativePath().Join("a")->Str(), "a");
  EXPECT_EQ(path.Parent().Join("../../etc").Error().Code(), IoErrc::InvalidPath);
  EXPECT_EQ((RelativePath() / path).Str(), path.Str());
}

TEST(RelativePath, IsWithinComparesWholeSegments) {
  RelativePath folder = RelativePath::Parse("res").Value();
  EXPECT_TRUE(RelativePath::Parse("res/a")->IsWithin(folder));
  EXPECT_TRUE(folder.IsWithin(folder));
  EXPECT_TRUE(folder.IsWithin(RelativePath()));
  // "resources" starts with the letters of "res" but is a different segment.
  EXPECT_FALSE(RelativePath::Parse("resources/a")->IsWithin(folder));
  EXPECT_FALSE(RelativePath().IsWithin(folder));
}

}  // namespace
