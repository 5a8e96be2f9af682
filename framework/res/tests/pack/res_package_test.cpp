// The resource manager on a package that the pack tool builds from a source folder: the
// manifest, the file list and the bundles it writes load as the manager expects.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/material.h"
#include "engine/assets/sprite.h"
#include "engine/assets/text_asset.h"
#include "framework/res/res_manager.h"
#include "framework/testing/test_app.h"
#include "tools/packlib/package_builder.h"

using Framework::AsyncOpRef;
using Framework::ResManager;
using Framework::ResType;

namespace {

// Writes a small source tree with one link across bundles and one asset per language, so that the
// built manifest must hold dependencies, atlas sprites and localized names.
void WriteSource(const Framework::Testing::ResourcesTestApp& app,
                 const std::filesystem::path& source) {
  app.WriteFile(source / "version.txt", R"({"VersionName": "1.0.0", "VersionCode": 7})");
  app.WriteFile(source / "config/app_config.txt", R"({"AppId": "demo"})");
  app.WriteFile(source / "bundles.json", R"({
      "SupportLanguages": ["en", "zhs"],
      "LocalizedAssets": ["logo.txt"],
      "Bundles": [
        {"Name": "ui.bundle", "Assets": ["ui/"]},
        {"Name": "hero.bundle", "Assets": ["hero/"]},
        {"Name": "i18n/{lang}.bundle", "Assets": ["i18n/{lang}/"]}]})");
  app.WriteFile(source / "assets/ui/icons.tex", Framework::Testing::Png(64, 32));
  // The two 32-pixel sprites fill the 64 by 32 texture side by side.
  app.WriteFile(source / "assets/ui/icons.atlas",
                Framework::Testing::Atlas("ui/icons.tex", {"coin", "gem"}, 32));
  // The material lives in hero.bundle but its texture lives in ui.bundle, which is what makes the
  // first depend on the second.
  app.WriteFile(source / "assets/hero/skin.mat",
                R"({"shader": "Standard", "textures": {"_MainTex": "ui/icons.tex"}})");
  // Both languages use the same file name with different text, so the text alone shows which one
  // was loaded.
  app.WriteFile(source / "assets/i18n/en/logo.txt", "hello");
  app.WriteFile(source / "assets/i18n/zhs/logo.txt", "ni hao");
}

}  // namespace

TEST(ResPackageTest, APackedPackageLoadsThroughTheResourceManager) {
  Framework::Testing::ResourcesTestApp app;
  const std::filesystem::path source = app.Root() / "source";
  WriteSource(app, source);
  // The existing package is removed first, so that whatever loads below comes from the build.
  std::filesystem::remove_all(app.Package());
  Pack::BuildOptions options;
  options.source = source;
  options.out = app.Package();
  const Pack::BuildResult built = Pack::PackageBuilder::Build(options);
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // the empty list of a good build.
  ASSERT_TRUE(built.Ok()) << built.problems.front();
  app.Launch();
  ASSERT_TRUE(ResManager::Init());
  ASSERT_NE(ResManager::SupportLanguages(), nullptr);
  EXPECT_EQ(ResManager::SupportLanguages()->size(), 2u);
  // "logo.txt" is listed as localized, so the request for "logo" below resolves to
  // "i18n/zhs/logo.txt". The provider must be set before that load.
  ResManager::SetResSubPathProvider([] { return std::string("i18n/zhs"); });

  AsyncOpRef skin = ResManager::LoadAsset("hero/skin", ResType::Material);
  // No file is named coin; the sprite is found through the atlas. Its bundle is the one the
  // material needs as well, so this load opens no further bundle.
  AsyncOpRef coin = ResManager::LoadAsset("ui/coin", ResType::Sprite);
  AsyncOpRef logo = ResManager::LoadAsset("logo", ResType::TextAsset);
  // All three loads are in flight together, and the results are read only after each has ended.
  ASSERT_TRUE(app.RunUntil([&] { return skin.Done() && coin.Done() && logo.Done(); }));
  ASSERT_TRUE(skin.Succeeded() && coin.Succeeded() && logo.Succeeded());
  const auto material = skin.Result().AsObjectOf<Engine::Material>();
  ASSERT_NE(material, nullptr);
  // The expected 32 is the sprite size that WriteSource passed to Atlas.
  EXPECT_EQ(coin.Result().AsObjectOf<Engine::Sprite>()->GetRect().z, 32.0f);
  // The English file holds "hello", so this text proves the provider's folder was used.
  EXPECT_EQ(logo.Result().AsObjectOf<Engine::TextAsset>()->GetText(), "ni hao");
  // hero.bundle needs ui.bundle; with the per-language bundle and the manifest, four are open.
  EXPECT_EQ(Engine::AssetBundle::GetAllLoadedAssetBundles().size(), 4u);

  // The handles are visited by pointer so that the originals give up their references, not copies.
  for (AsyncOpRef* handle : {&skin, &coin, &logo}) handle->Release();
  // Only the manifest's bundle remains: ui.bundle closes too, once both the material and the
  // sprite have let go of it.
  EXPECT_EQ(Engine::AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
}
