/*
 * Loads assets through the resource manager in a small packed app and checks sharing, callbacks,
 * failures and unloading. A request looks its name up in the manifest, depends on its bundle or
 * atlas operation, and finishes over several frames. Equal requests share one counted operation,
 * and the last release destroys the asset and closes bundles that nobody else needs. Most tests
 * therefore add assets, start the app, step frames until a handle is done, and finally look at
 * which bundles are still open.
 */
#include "framework/res/res_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_writer.h"
#include "engine/assets/object_template.h"
#include "engine/assets/sprite.h"
#include "engine/assets/text_asset.h"
#include "framework/res/res_file_info_cache.h"
#include "framework/services/event_center.h"
#include "framework/testing/test_app.h"

using Framework::AsyncOpRef;
using Framework::LoadResArgs;
using Framework::ResManager;
using Framework::ResType;
using Strings = std::vector<std::string>;

namespace {

std::shared_ptr<Engine::Asset> AssetOf(const Engine::Value& result) {
  return result.AsObjectOf<Engine::Asset>();
}

// Returns a marker for a null or non-text result, so a failed load shows up as a readable mismatch
// and not as a null access.
std::string TextOf(const Engine::Value& result) {
  auto text = result.AsObjectOf<Engine::TextAsset>();
  return text ? std::string(text->GetText()) : "<none>";
}

class ResManagerTest : public ::testing::Test {
 protected:
  // Waits for the end of an operation whether it worked or not, so a caller that needs success has
  // to check for it separately.
  bool Finish(const AsyncOpRef& handle) {
    return app.RunUntil([&] { return handle.Done(); });
  }

  Framework::Testing::ResourcesTestApp app;
};

}  // namespace

TEST_F(ResManagerTest, TwoRequestsForOneAssetShareOneLoadAndEachIsCalledBackOnce) {
  app.AddAsset("heroes.bundle", "hero.prefab", R"({"name": "hero"})");
  ASSERT_TRUE(app.Start());
  int first = 0;
  int second = 0;
  AsyncOpRef a = ResManager::LoadAsset("hero", ResType::Prefab, [&] { ++first; });
  AsyncOpRef b = ResManager::LoadAsset("hero", ResType::Prefab, [&] { ++second; });
  EXPECT_EQ(a.Op(), b.Op());
  // The sum could also reach 2 by one callback running twice. The separate counts below, taken
  // after five more frames, rule that out.
  ASSERT_TRUE(app.RunUntil([&] { return first + second == 2; }));
  for (int i = 0; i < 5; ++i) app.Frame();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  auto hero = a.Result().AsObjectOf<Engine::ObjectTemplate>();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->GetRootName(), "hero");
  EXPECT_EQ(app.OpenBundles(), Strings{"heroes.bundle"});
  // Two requests hold two references on the shared operation. The first release leaves one, so the
  // asset and its bundle stay, and the second unloads both at once.
  a.Release();
  EXPECT_FALSE(hero->IsDestroyed());
  EXPECT_EQ(app.OpenBundles(), Strings{"heroes.bundle"});
  b.Release();
  EXPECT_TRUE(hero->IsDestroyed());
  EXPECT_TRUE(app.OpenBundles().empty());
  // Opening the same bundle file twice would make the engine complain, so the missing line
  // confirms that the load was really shared.
  EXPECT_FALSE(app.Log().Contains("already open"));
}

TEST_F(ResManagerTest, ReleasingBeforeTheLoadEndsStillCallsBackAndThenUnloads) {
  app.AddAsset("texts.bundle", "a.txt", "alpha");
  ASSERT_TRUE(app.Start());
  std::shared_ptr<Engine::Asset> seen;
  bool bundleOpenInCallback = false;
  AsyncOpRef copy;  // copies add no reference, but keep reading the operation
  AsyncOpRef handle = ResManager::LoadAsset("a", ResType::TextAsset, [&] {
    seen = AssetOf(copy.Result());
    bundleOpenInCallback = app.OpenBundles() == Strings{"texts.bundle"};
  });
  // The copy is made after the request but before any frame runs, so the callback can read the
  // result through it even though the handle has been released.
  copy = handle;
  // This gives up the only reference while the load is still running. The load is not cancelled:
  // it ends, calls back with the bundle open, and only then unloads.
  handle.Release();
  ASSERT_TRUE(app.RunUntil([&] { return seen != nullptr; }));
  EXPECT_TRUE(bundleOpenInCallback);
  EXPECT_TRUE(seen->IsDestroyed());
  EXPECT_TRUE(app.OpenBundles().empty());
  EXPECT_EQ(ResManager::GetCachedResOp("a.txt"), nullptr);
}

TEST_F(ResManagerTest, ABundleGoesWithTheLastOfItsAssets) {
  app.AddAsset("texts.bundle", "a.txt", "alpha");
  app.AddAsset("texts.bundle", "b.txt", "beta");
  ASSERT_TRUE(app.Start());
  AsyncOpRef a = ResManager::LoadAsset("a", ResType::TextAsset);
  AsyncOpRef b = ResManager::LoadAsset("b", ResType::TextAsset);
  ASSERT_TRUE(app.RunUntil([&] { return a.Done() && b.Done(); }));
  // The first dependency of a plain asset is its bundle's operation, and both assets must hold the
  // same one.
  EXPECT_EQ(a.Op()->Dependencies()[0].Op(), b.Op()->Dependencies()[0].Op());
  EXPECT_EQ(a.Progress(), 0.0f);  // the engine request is dropped once done
  EXPECT_EQ(a.Op()->Dependencies()[0].Progress(), 0.0f);
  const auto alpha = AssetOf(a.Result());
  // The asset goes with its own last reference, but the bundle is still needed by the second text
  // and stays open.
  a.Release();
  EXPECT_TRUE(alpha->IsDestroyed());
  EXPECT_EQ(app.OpenBundles(), Strings{"texts.bundle"});
  EXPECT_EQ(TextOf(b.Result()), "beta");
  b.Release();
  EXPECT_TRUE(app.OpenBundles().empty());
}

TEST_F(ResManagerTest, ABundleThatOthersNeedStaysOpenUntilTheyGo) {
  app.AddAsset("base.bundle", "base.txt", "base");
  app.AddAsset("hero.bundle", "hero.txt", "hero", {"base.bundle"});
  ASSERT_TRUE(app.Start());
  AsyncOpRef hero = ResManager::LoadAsset("hero", ResType::TextAsset);
  AsyncOpRef base = ResManager::LoadAsset("base", ResType::TextAsset);
  ASSERT_TRUE(app.RunUntil([&] { return hero.Done() && base.Done(); }));
  EXPECT_EQ(app.OpenBundles(), (Strings{"base.bundle", "hero.bundle"}));
  // The base text is gone, yet its bundle remains because hero.bundle depends on it. The
  // dependency holds a reference of its own, apart from those of the assets inside.
  base.Release();
  EXPECT_EQ(app.OpenBundles(), (Strings{"base.bundle", "hero.bundle"}));
  hero.Release();
  EXPECT_TRUE(app.OpenBundles().empty());
}

TEST_F(ResManagerTest, AGroupGivesItsResultsInTheOrderAsked) {
  app.AddAsset("one.bundle", "a.txt", "alpha");
  app.AddAsset("two.bundle", "b.txt", "beta");
  app.AddAsset("two.bundle", "c.txt", "gamma");
  ASSERT_TRUE(app.Start());
  int called = 0;
  // The order differs from that of the names and of the bundles, so results stored in order of
  // completion or by bundle would be likely to show up. Index 0 must be c, which reads "gamma".
  const std::vector<LoadResArgs> args{
      {"c", ResType::TextAsset}, {"a", ResType::TextAsset}, {"b", ResType::TextAsset}};
  AsyncOpRef group = ResManager::LoadAssets(args, [&] { ++called; });
  ASSERT_TRUE(Finish(group));
  // One more frame is run before counting, which leaves room for a callback that comes after the
  // group is done and would show a second call.
  app.Frame();
  EXPECT_TRUE(group.Succeeded());
  EXPECT_EQ(called, 1);
  EXPECT_EQ(TextOf(group.GetSubResult(0)), "gamma");
  EXPECT_EQ(TextOf(group.GetSubResult(1)), "alpha");
  EXPECT_EQ(TextOf(group.GetSubResult(2)), "beta");
  // Releasing the group also gives up the loads inside it; the caller has no handles of its own
  // for them.
  group.Release();
  EXPECT_TRUE(app.OpenBundles().empty());
}

TEST_F(ResManagerTest, PackedSpritesShareTheirAtlasAndOwnTheirCopies) {
  app.AddAsset("ui.bundle", "ui/icons.tex", Framework::Testing::Png(64, 32));
  // Two cells 32 wide fill the 64 by 32 texture from left to right, so coin starts at x = 0 and
  // gem at x = 32, as checked below.
  app.AddAsset("ui.bundle", "ui/icons.atlas",
               Framework::Testing::Atlas("ui/icons.tex", {"coin", "gem"}, 32));
  app.AddPackedSprite("ui.bundle", "ui/coin.sp", "ui/icons.atlas", "coin");
  app.AddPackedSprite("ui.bundle", "ui/gem.sp", "ui/icons.atlas", "gem");
  ASSERT_TRUE(app.Start());
  AsyncOpRef coin = ResManager::LoadAsset("ui/coin", ResType::Sprite);
  ASSERT_TRUE(Finish(coin));
  AsyncOpRef gem = ResManager::LoadAsset("ui/gem", ResType::Sprite);  // the atlas is loaded
  ASSERT_TRUE(Finish(gem));
  ASSERT_TRUE(coin.Succeeded() && gem.Succeeded());
  EXPECT_EQ(coin.Op()->Dependencies()[0].Op(), gem.Op()->Dependencies()[0].Op());
  // A packed sprite depends first on its atlas and not directly on a bundle, and that atlas is the
  // cached operation under its own name.
  EXPECT_EQ(coin.Op()->Dependencies()[0].Op(), ResManager::GetCachedResOp("ui/icons.atlas"));

  const auto coinSprite = coin.Result().AsObjectOf<Engine::Sprite>();
  const auto gemSprite = gem.Result().AsObjectOf<Engine::Sprite>();
  ASSERT_TRUE(coinSprite && gemSprite);
  EXPECT_EQ(coinSprite->GetRect().x, 0.0f);
  EXPECT_EQ(gemSprite->GetRect().x, 32.0f);
  coin.Release();
  // Each sprite is a copy owned by its request, so destroying the coin must not touch the gem or
  // the atlas they share.
  EXPECT_TRUE(coinSprite->IsDestroyed());
  EXPECT_FALSE(gemSprite->IsDestroyed());
  EXPECT_NE(ResManager::GetCachedResOp("ui/icons.atlas"), nullptr);
  gem.Release();
  EXPECT_EQ(ResManager::GetCachedResOp("ui/icons.atlas"), nullptr);
  EXPECT_TRUE(app.OpenBundles().empty());
}

TEST_F(ResManagerTest, ASpriteOrAssetThatItsBundleLacksFailsTheRequest) {
  app.AddAsset("ui.bundle", "ui/icons.tex", Framework::Testing::Png(32, 32));
  app.AddAsset("ui.bundle", "ui/icons.atlas",
               Framework::Testing::Atlas("ui/icons.tex", {"coin"}, 32));
  // The manifest promises a star, but the atlas was made with only a coin, so the failure comes
  // after the atlas has loaded.
  app.AddPackedSprite("ui.bundle", "ui/star.sp", "ui/icons.atlas", "star");
  // This lists the name in the manifest without giving the bundle any content for it.
  app.AddItem("ui.bundle", "ui/ghost.txt");
  ASSERT_TRUE(app.Start());
  AsyncOpRef star = ResManager::LoadAsset("ui/star", ResType::Sprite);
  AsyncOpRef ghost = ResManager::LoadAsset("ui/ghost", ResType::TextAsset);
  ASSERT_TRUE(app.RunUntil([&] { return star.Done() && ghost.Done(); }));
  EXPECT_TRUE(star.Failed());
  EXPECT_TRUE(ghost.Failed());
  EXPECT_TRUE(app.Log().Contains("has no sprite \"star\""));
  star.Release();
  ghost.Release();
  EXPECT_TRUE(app.OpenBundles().empty());
}

TEST_F(ResManagerTest, ANameTheManifestLacksIsReportedAndNothingLoads) {
  app.AddAsset("texts.bundle", "a.txt", "alpha");
  ASSERT_TRUE(app.Start());
  int called = 0;
  const Framework::AsyncOpCallback count([&] { ++called; });

  AsyncOpRef single = ResManager::LoadAsset("ghost", ResType::Prefab, count);
  // A single unknown asset gives an empty handle, while a group or a scene gives a valid one that
  // is done and failed from the start. Callers of the first kind must check Valid before using the
  // operation.
  EXPECT_FALSE(single.Valid());
  const auto lines = app.Log().Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, "lwa-- 需要加载的资源:ghost找不到,类型:Prefab ");
  EXPECT_EQ(lines.back().severity, Engine::LogSeverity::Message);

  // The first name exists and the second does not. The group is refused as a whole, so neither
  // a.txt nor its bundle gets an operation.
  const std::vector<LoadResArgs> args{{"a", ResType::TextAsset}, {"ghost", ResType::Sprite}};
  AsyncOpRef group = ResManager::LoadAssets(args, count);
  AsyncOpRef scene = ResManager::LoadScene("nowhere", count);
  for (const AsyncOpRef* handle : {&group, &scene}) {
    EXPECT_TRUE(handle->Valid());
    EXPECT_TRUE(handle->Done());
    EXPECT_TRUE(handle->Failed());
  }
  EXPECT_TRUE(app.Log().Contains("lwa-- 需要加载的资源:ghost找不到,类型:Sprite "));
  EXPECT_TRUE(app.Log().Contains("lwa-- 需要加载的资源:nowhere找不到,类型:Scene "));
  EXPECT_EQ(ResManager::GetCachedResOp("a.txt"), nullptr);
  EXPECT_EQ(ResManager::GetCachedResOp("texts.bundle"), nullptr);
  for (int i = 0; i < 5; ++i) app.Frame();
  // The callback is not run for failures, so code that waits for it alone would wait forever after
  // a bad name.
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(app.OpenBundles().empty());
  group.Release();
  scene.Release();
}

TEST_F(ResManagerTest, ABundleWithoutAPathFailsEverythingThatNeedsIt) {
  app.AddAsset("lost.bundle", "lost.txt", "lost");
  app.AddAsset("needs.bundle", "needs.txt", "needs", {"lost.bundle"});
  // The manifest still names the bundle but no file list does, so the lookup by name works and the
  // failure comes only when the file's path is needed.
  app.Unlist("lost.bundle");
  ASSERT_TRUE(app.Start());
  int called = 0;
  AsyncOpRef lost = ResManager::LoadAsset("lost", ResType::TextAsset, [&] { ++called; });
  AsyncOpRef needs = ResManager::LoadAsset("needs", ResType::TextAsset, [&] { ++called; });
  ASSERT_TRUE(app.RunUntil([&] { return lost.Done() && needs.Done(); }));
  for (int i = 0; i < 5; ++i) app.Frame();
  EXPECT_TRUE(lost.Failed());
  // The second text's own bundle is fine; it fails through the bundle it depends on.
  EXPECT_TRUE(needs.Failed());
  EXPECT_TRUE(lost.Result().IsNull());
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(app.OpenBundles().empty());
  EXPECT_TRUE(app.Log().Contains("no file list names the bundle \"lost.bundle\""));

  AsyncOpRef again = ResManager::LoadAsset("lost", ResType::TextAsset);
  // A failed operation stays cached as long as someone holds it. A new request joins it and fails
  // at once, without another try.
  EXPECT_EQ(again.Op(), lost.Op());
  EXPECT_TRUE(again.Failed());
  // All three handles must be released, since the repeated request added a reference to the failed
  // operation.
  for (AsyncOpRef* handle : {&lost, &needs, &again}) handle->Release();
  app.Frame();  // the pipeline lets go of the pushed failed operation
  EXPECT_EQ(ResManager::GetCachedResOp("lost.txt"), nullptr);
  EXPECT_EQ(ResManager::GetCachedResOp("lost.bundle"), nullptr);
}

TEST_F(ResManagerTest, PerLanguageAssetsLoadTheCopyOfTheCurrentLanguage) {
  app.AddAsset("en.bundle", "i18n/en/hello.txt", "hello");
  app.AddAsset("zh.bundle", "i18n/zh/hello.txt", "ni hao");
  app.AddLocalized("hello.txt");
  ASSERT_TRUE(app.Start());
  std::string language = "en";
  // The provider is asked at each request and captures the local language by reference. With "en",
  // the name hello leads to i18n/en/hello.txt.
  ResManager::SetResSubPathProvider([&] { return "i18n/" + language; });

  AsyncOpRef first = ResManager::LoadAsset("hello", ResType::TextAsset);
  AsyncOpRef second = ResManager::LoadAsset("hello", ResType::TextAsset);
  EXPECT_EQ(first.Op(), second.Op());
  // The change affects later requests only: those already made keep their English operation, and
  // the new one gets an operation of its own.
  language = "zh";
  AsyncOpRef chinese = ResManager::LoadAsset("hello", ResType::TextAsset);
  ASSERT_TRUE(app.RunUntil([&] { return second.Done() && chinese.Done(); }));
  EXPECT_EQ(TextOf(second.Result()), "hello");
  EXPECT_EQ(TextOf(chinese.Result()), "ni hao");

  first.Release();
  EXPECT_EQ(TextOf(second.Result()), "hello");
  second.Release();
  chinese.Release();
  EXPECT_TRUE(app.OpenBundles().empty());

  // Clearing the provider also ends its reference to the local variable before that goes out of
  // scope. The sub-path then falls back to a folder without a copy, so the request gives no
  // operation.
  ResManager::SetResSubPathProvider(nullptr);
  EXPECT_EQ(ResManager::ResSubPath(), "i18n/unknown");
  EXPECT_FALSE(ResManager::LoadAsset("hello", ResType::TextAsset).Valid());
}

TEST_F(ResManagerTest, SyncLoadsLeaveNoBundleOpenAndUseOneThatIsOpen) {
  app.AddAsset("texts.bundle", "a.txt", "alpha");
  app.AddAsset("texts.bundle", "b.txt", "beta");
  ASSERT_TRUE(app.Start());
  const auto alpha = ResManager::LoadAssetSync<Engine::TextAsset>("a", ResType::TextAsset);
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(alpha->GetText(), "alpha");
  // The text stays readable after its bundle has been closed, so the caller needs no handle to
  // keep it.
  EXPECT_TRUE(app.OpenBundles().empty());
  // An asset of another class than the one asked for gives null, just like an unknown name.
  EXPECT_EQ(ResManager::LoadAssetSync<Engine::ObjectTemplate>("a", ResType::TextAsset), nullptr);
  EXPECT_EQ(ResManager::LoadAssetSync<Engine::TextAsset>("ghost", ResType::TextAsset), nullptr);

  AsyncOpRef held = ResManager::LoadAsset("a", ResType::TextAsset);
  ASSERT_TRUE(Finish(held));
  // The bundle is already open for the held text. The synchronous load has to use it as it is, and
  // must not close it afterwards, since the held handle still needs it.
  const auto beta = ResManager::LoadAssetSync<Engine::TextAsset>("b", ResType::TextAsset);
  ASSERT_NE(beta, nullptr);
  EXPECT_EQ(beta->GetText(), "beta");
  EXPECT_EQ(app.OpenBundles(), Strings{"texts.bundle"});
  held.Release();
}

TEST_F(ResManagerTest, AMissingRequiredAssetIsNamedWithItsFolderBesideTheUsualLine) {
  app.AddAsset("texts.bundle", "a.txt", "alpha");
  ASSERT_TRUE(app.Start());
  EXPECT_NE(
      ResManager::LoadRequiredAssetSync<Engine::TextAsset>("a", ResType::TextAsset, "the greeting"),
      nullptr);
  // Nothing is reported when the asset is there, so the later error is known to come from the
  // missing one.
  EXPECT_FALSE(app.Log().Contains("missing the greeting"));

  EXPECT_EQ(ResManager::LoadRequiredAssetSync<Engine::TextAsset>(
                "data_table/strings", ResType::TextAsset, "the string table"),
            nullptr);
  EXPECT_TRUE(app.Log().Contains("lwa-- 需要加载的资源:data_table/strings找不到,类型:TextAsset "));
  const auto lines = app.Log().Lines();
  ASSERT_FALSE(lines.empty());
  // The ordinary not-found line is written first and the error comes last. It names the file with
  // its suffix, the folder searched and the source path to be packed.
  EXPECT_EQ(lines.back().severity, Engine::LogSeverity::Error);
  EXPECT_EQ(lines.back().text,
            "missing the string table \"data_table/strings.txt\": no bundle of " +
                app.Package().string() +
                "/res holds it (pack takes it from assets/data_table/strings.txt of the source "
                "folder)");
}

TEST_F(ResManagerTest, ARecordedBatchAnnouncesItsProgressWithinItsRange) {
  for (const char* name : {"a", "b", "c", "d"}) {
    app.AddAsset(std::string(name) + ".bundle", std::string(name) + ".txt", name);
  }
  ASSERT_TRUE(app.Start());
  std::vector<float> announced;
  // The listener writes into a local vector, so it must be unsubscribed before the test ends; the
  // same callback object is needed to do that.
  const Framework::EventCallback listener([&](Framework::BaseEvent& e) {
    announced.push_back(static_cast<ResManager::Event::ProgressChanged&>(e).Progress());
  });
  Framework::EventCenter::Subscribe<ResManager::Event::ProgressChanged>(listener);
  // Only loads requested between the start and end of recording count, so the group has to be
  // created inside this pair. Its progress is announced between 0.2 and 0.8.
  ResManager::StartRecordProgress(0.2f, 0.8f);
  const std::vector<LoadResArgs> args{{"a", ResType::TextAsset},
                                      {"b", ResType::TextAsset},
                                      {"c", ResType::TextAsset},
                                      {"d", ResType::TextAsset}};
  AsyncOpRef group = ResManager::LoadAssets(args);
  ResManager::EndRecordProgress();
  // The comparison is exact, so the last announcement has to be the end of the range itself and
  // not a value rounded close to it.
  ASSERT_TRUE(app.RunUntil([&] { return !announced.empty() && announced.back() == 0.8f; }));
  Framework::EventCenter::Unsubscribe<ResManager::Event::ProgressChanged>(listener);
  for (float progress : announced) {
    EXPECT_GE(progress, 0.2f);
    EXPECT_LE(progress, 0.8f);
  }
  EXPECT_TRUE(std::is_sorted(announced.begin(), announced.end()));
  // The manager's own progress runs to 1, while the events are scaled to the range: a finished
  // batch reads 1.0 here but was announced as 0.8.
  EXPECT_EQ(ResManager::Progress(), 1.0f);
  ASSERT_TRUE(Finish(group));
  group.Release();
}

TEST_F(ResManagerTest, AManifestThatCannotBeReadLeavesNothingToLoad) {
  struct Case {
    const char* manifest;
    bool listed;
    const char* logged;
  };
  // The four cases fail at different steps: the text does not parse, Items is no array, the type
  // is wrong, and finally the text is acceptable but its bundle is in no file list.
  const Case cases[] = {
      {"{ broken", true, "res_manifest.sco"},
      {R"({"$type": "Framework.ResManifest", "Items": 3})", true, "Items: expected an array"},
      {R"({"$type": "Framework.ResFileList", "Items": []})", true, "not a Framework.ResManifest"},
      {R"({"$type": "Framework.ResManifest"})", false, "no file list names the manifest bundle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manifest);
    // Each case gets its own app with its own package, because the manifest is read while the app
    // starts.
    Framework::Testing::ResourcesTestApp broken;
    broken.AddAsset("texts.bundle", "a.txt", "alpha");
    broken.SetManifestText(c.manifest);
    if (!c.listed) broken.Unlist("res_manifest.sco.bundle");
    EXPECT_FALSE(broken.Start());
    EXPECT_TRUE(broken.Log().Contains(c.logged));
    // After a failed start the manager must still answer: the language list is null, and requests
    // give empty handles.
    EXPECT_EQ(ResManager::SupportLanguages(), nullptr);
    EXPECT_FALSE(ResManager::LoadAsset("a", ResType::TextAsset).Valid());
    EXPECT_TRUE(broken.OpenBundles().empty());
  }
}

TEST_F(ResManagerTest, ManifestNamesThatLeaveTheirFolderAreRefused) {
  app.AddAsset("texts.bundle", "a.txt", "alpha");
  // The three names reach the manifest in different places: as an item, as the atlas of a packed
  // sprite and as a localised name. Each place has to check for itself.
  app.AddItem("texts.bundle", "../evil.txt");
  app.AddPackedSprite("texts.bundle", "ui/coin.sp", "/abs/icons.atlas", "coin");
  app.AddLocalized("..\\x.txt");
  ASSERT_TRUE(app.Start());
  // The refusals drop single entries and not the manifest; the languages and the good text are
  // still there.
  EXPECT_EQ(*ResManager::SupportLanguages(), (std::vector<std::int32_t>{0, 1}));
  EXPECT_NE(ResManager::GetResInfoByAssetName("a.txt"), nullptr);
  EXPECT_EQ(ResManager::GetResInfoByAssetName("../evil.txt"), nullptr);
  // The sprite's own name is harmless, but its entry is dropped because of the atlas it points to.
  EXPECT_EQ(ResManager::GetResInfoByAssetName("ui/coin.sp"), nullptr);
  EXPECT_FALSE(ResManager::LoadAsset("../evil", ResType::TextAsset).Valid());
  for (const char* name : {"../evil.txt", "/abs/icons.atlas", "..\\x.txt"}) {
    EXPECT_TRUE(app.Log().Contains("refused \"" + std::string(name) + "\"")) << name;
  }
}

TEST_F(ResManagerTest, ANewerDownloadedBundleIsLoadedFromTheVersionFolder) {
  app.AddAsset("texts.bundle", "a.txt", "shipped");
  // The package is written first, and the app is launched only after the downloaded files and the
  // setting are in place, so the first lookup already sees both lists.
  app.WritePackage();
  Engine::BundleWriter downloaded;
  // The downloaded bundle holds the same asset name with other content, so the text read later
  // tells which file was opened.
  ASSERT_TRUE(downloaded.Add("a.txt", std::string_view("downloaded")).Ok());
  std::filesystem::create_directories(app.VersionFolder() / "res" / "dl");
  ASSERT_TRUE(downloaded.WriteTo(app.VersionFolder() / "res" / "dl" / "texts.bundle").Ok());
  app.WriteFile(app.VersionFolder() / "res_list.txt", R"({"Items": [{"Name": "texts.bundle",
      "FilePath": "dl/texts.bundle", "Hash": "new", "VersionCode": 5}]})");
  // Without this the downloaded list would be ignored and the shipped text would be loaded.
  Framework::ResFileInfoCache::SetOnlyUseShippedAssets(false);
  app.Launch();
  ASSERT_TRUE(ResManager::Init());
  AsyncOpRef text = ResManager::LoadAsset("a", ResType::TextAsset);
  ASSERT_TRUE(Finish(text));
  EXPECT_EQ(TextOf(text.Result()), "downloaded");
  text.Release();
  // This asks the engine for its open bundles directly. The text's bundle is gone after the
  // release, and the one left shows that the manifest's bundle stays open.
  EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().size() == 1);  // the manifest's
}
