/*
 * Checks that path normalisation turns backslashes into forward slashes, and that combining puts
 * one slash between parts before normalising. Null stands for no path: a missing input or an empty
 * list of parts.
 */
#include "framework/services/utility_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using Path = Framework::Utility::Path;

TEST(UtilityPath, RegularPathsUseForwardSlashes) {
  EXPECT_EQ(Path::GetRegularPath("a\\b\\c"), "a/b/c");
  EXPECT_EQ(Path::GetRegularPath("\\\\server/x\\"), "//server/x/");
  EXPECT_EQ(Path::GetRegularPath("a/b"), "a/b");
  EXPECT_EQ(Path::GetRegularPath(""), "");
  EXPECT_EQ(Path::GetRegularPath(std::nullopt), std::nullopt);
}

TEST(UtilityPath, CombinedPathsJoinEveryPartWithASlash) {
  EXPECT_EQ(Path::GetCombinePath({"a\\b", "c"}), "a/b/c");
  // The joining slash is added even after a part that ends in one, so "a/" and "b" give "a//b";
  // doubled slashes are not collapsed.
  EXPECT_EQ(Path::GetCombinePath({"a/", "b", "c\\d"}), "a//b/c/d");
  EXPECT_EQ(Path::GetCombinePath({"", "x"}), "/x");
  EXPECT_EQ(Path::GetCombinePath({"only"}), "only");
  EXPECT_EQ(Path::GetCombinePath({}), std::nullopt);
}
