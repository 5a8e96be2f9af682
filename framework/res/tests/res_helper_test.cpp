/*
 * Checks the suffix that each resource type adds to a name, and where writable files are placed.
 * The first test needs no app, while the second launches one because the paths depend on its data
 * folder.
 */
#include "framework/res/res_helper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/res/res_type.h"
#include "framework/testing/test_app.h"

using Framework::ResHelper;
using Framework::ResType;

TEST(ResHelperTest, TypesAddTheirSuffixAndOthersLeaveTheNameAsItIs) {
  struct Case {
    ResType type;
    const char* name;
  };
  // Besides the real types, the table holds None, Num and a number outside the enum. These must
  // leave the name unchanged, not fail or read past a table.
  const Case cases[] = {
      {ResType::Scene, "hero.scene"},
      {ResType::Prefab, "hero.prefab"},
      {ResType::Material, "hero.mat"},
      {ResType::Texture, "hero.tex"},
      {ResType::Sprite, "hero.sp"},
      {ResType::SpriteAtlas, "hero.atlas"},
      {ResType::AnimatorController, "hero.anim_c"},
      {ResType::TextAsset, "hero.txt"},
      {ResType::ScriptableObject, "hero.sco"},
      {ResType::None, "hero"},
      {ResType::Num, "hero"},
      {static_cast<ResType>(99), "hero"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResHelper::GetResName("hero", c.type), c.name);
  EXPECT_EQ(Framework::ResTypeName(ResType::AnimatorController), "AnimatorController");
  // A value without a name is printed as its number, which keeps log lines useful for a bad type.
  EXPECT_EQ(Framework::ResTypeName(static_cast<ResType>(99)), "99");
}

TEST(ResHelperTest, WritablePathsLieInTheVersionFolderOfTheBuiltInCode) {
  Framework::Testing::ResourcesTestApp app;
  app.Launch();
  const std::filesystem::path folder = app.Data() / "assets" / "v7";
  // The folder must be absent first, or the check after the call could not show that asking for a
  // path creates it.
  ASSERT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ(ResHelper::GetPersistentDataResPath("x/y.bundle"),
            (folder / "res/x/y.bundle").string());
  // Only the version folder is checked for; the caller cannot conclude that the subfolder x or the
  // file itself exists.
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(ResHelper::GetPersistentDataAssetPath("version.txt"),
            (folder / "version.txt").string());
}
