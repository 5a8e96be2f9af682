/*
 * Builds packages from the sample source in a temporary folder and checks what lands on disk: the
 * bundles, the manifest, the hashed file list and the host folder for hot updates. SetUp writes
 * the source anew for each test, which then edits single files and builds again where it needs a
 * second version. Results are read back through the engine's own loaders, as JSON, or as the raw
 * bytes of whole folder trees. Tests of updates also hand over an earlier output, against which
 * changed bundles and their version codes are decided.
 */
#include "tools/packlib/package_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sodium.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/assets/text_asset.h"
#include "engine/io/package.h"
#include "engine/script/script_package.h"
#include "pack_test_support.h"
#include "tools/packlib/signing_keys.h"

namespace PackTest {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class PackageBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteSampleSource(mSource); }

  // Opens the manifest bundle as a plain zip, so the JSON can be checked without going through the
  // engine's asset types. EXPECT_TRUE is used because the ASSERT_ macros return void and do not
  // compile in a function with a result.
  json Manifest(const std::filesystem::path& out) {
    auto bundle = Engine::Package::OpenZip(out / "res/res_manifest.sco.bundle");
    EXPECT_TRUE(bundle.Ok());
    auto text = bundle->ReadText(*Engine::RelativePath::Parse("res_manifest.sco"));
    EXPECT_TRUE(text.Ok());
    return json::parse(*text);
  }

  static json FileList(const std::filesystem::path& root) {
    return json::parse(ReadFile(root / "res/res_list.txt"));
  }

  // Returns a JSON null when no item has the name. Indexing that null gives null again, so a
  // missing bundle shows up as a failed comparison with a version code.
  static json ListItem(const json& list, const std::string& name) {
    for (const json& item : list["Items"]) {
      if (item["Name"] == name) return item;
    }
    return nullptr;
  }

  // mTemp has to stay declared first: members are initialised in declaration order, and both paths
  // below are built from it.
  TempDir mTemp;
  std::filesystem::path mSource = mTemp / "source";
  std::filesystem::path mOut = mTemp / "out";
};

// Computes the expected hash with libsodium directly, with no key and the default length of 32
// bytes. The text needs two digits per byte and a terminating zero, hence 65 characters.
std::string Blake2b(const std::string& bytes) {
  unsigned char digest[crypto_generichash_BYTES];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(bytes.data()),
                     bytes.size(), nullptr, 0);
  char hex[sizeof digest * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

TEST_F(PackageBuilderTest, BundlesOpenWithTheEngineAndHoldTheirAssets) {
  ASSERT_THAT(Build(mSource, mOut).problems, IsEmpty());
  // The map iterates in name order, which fixes the indexes used on the open list below: 0 is
  // base, 4 is levels, 5 is the manifest and 6 is ui. A new entry here can shift them. The levels
  // bundle has no asset names because its scene is reported by GetAllScenePaths.
  std::map<std::string, std::vector<std::string>> expected = {
      {"base.bundle", {"app_settings.sco", "ils_d.txt", "ils_p.txt"}},
      {"hero.bundle", {"hero.prefab", "hero/skin.mat"}},
      {"i18n/en.bundle", {"i18n/en/data_table/strings.txt", "i18n/en/logo.sp"}},
      {"i18n/zhs.bundle", {"i18n/zhs/data_table/strings.txt", "i18n/zhs/logo.sp"}},
      {"levels.bundle", {}},
      {"res_manifest.sco.bundle", {"res_manifest.sco"}},
      {"ui.bundle", {"ui/icons.atlas", "ui/icons.tex"}}};
  std::vector<std::shared_ptr<Engine::AssetBundle>> open;
  for (const auto& [name, assets] : expected) {
    auto bundle = Engine::AssetBundle::LoadFromFile(mOut / "res" / name);
    ASSERT_NE(bundle, nullptr) << name;
    EXPECT_EQ(bundle->GetAllAssetNames(), assets) << name;
    open.push_back(bundle);
  }
  EXPECT_THAT(open[4]->GetAllScenePaths(), ElementsAre("levels/town.scene"));

  auto atlas = open[6]->LoadAsset<Engine::SpriteAtlas>("ui/icons.atlas");
  ASSERT_NE(atlas, nullptr);
  // 64 is the width of ui/icons.tex, so the atlas has found the texture that its JSON names.
  EXPECT_EQ(atlas->GetTexture()->GetWidth(), 64u);
  auto script = open[0]->LoadAsset<Engine::TextAsset>("ils_d.txt");
  ASSERT_NE(script, nullptr);
  std::string error;
  auto package = Engine::Script::ScriptPackage::Parse(script->GetBytes(), {}, error);
  ASSERT_TRUE(package) << error;
  EXPECT_EQ(package->Flavour(), Engine::Script::PackageFlavour::Stripped);
  // The module name comes from the path below scripts, with a dot for the slash and without the
  // .lua ending.
  EXPECT_NE(package->Find("FrameworkHotfix.AppEntry"), nullptr);
  // The shell's own manifest record reads what the tool writes.
  auto manifest = open[5]->LoadAsset("res_manifest.sco");
  ASSERT_NE(manifest, nullptr);
  EXPECT_EQ(manifest->GetType().FullName(), "Framework.ResManifest");
  for (const auto& bundle : open) bundle->Unload(true);

  EXPECT_EQ(ReadFile(mOut / "version.txt"), ReadFile(mSource / "version.txt"));
  EXPECT_EQ(ReadFile(mOut / "config/app_config.txt"), ReadFile(mSource / "config/app_config.txt"));
}

TEST_F(PackageBuilderTest, BootFolderShipsAsItsOwnBundleOutsideTheFileList) {
  // The boot scene names its texture relative to the boot folder, so art/splash.tex is also the
  // asset name inside boot.bundle.
  WriteFile(mSource / "boot/boot.scene", R"([{"name": "Boot", "components": [
      {"$type": "Game.PackProbe", "icon": "art/splash.tex", "hand": "arm/hand"}],
      "children": [{"name": "arm", "children": [{"name": "hand"}]}]}])");
  WriteFile(mSource / "boot/art/splash.tex", Png(8, 8));
  WriteFile(mSource / "config/build_settings.txt", R"({"EnableHotUpdate": true})");
  ASSERT_THAT(Build(mSource, mOut).problems, IsEmpty());

  auto boot = Engine::AssetBundle::LoadFromFile(mOut / "boot.bundle");
  ASSERT_NE(boot, nullptr);
  EXPECT_THAT(boot->GetAllScenePaths(), ElementsAre("boot.scene"));
  EXPECT_THAT(boot->GetAllAssetNames(), ElementsAre("art/splash.tex"));
  boot->Unload(true);
  // The bundle lies beside the res folder, not in it, and the file list must not mention it.
  EXPECT_EQ(ListItem(FileList(mOut), "boot.bundle"), nullptr);
  EXPECT_EQ(ReadFile(mOut / "config/build_settings.txt"), R"({"EnableHotUpdate": true})");
}

TEST_F(PackageBuilderTest, ManifestListsEveryAssetWithAllTheBundlesItNeeds) {
  ASSERT_THAT(Build(mSource, mOut).problems, IsEmpty());
  json manifest = Manifest(mOut);
  EXPECT_EQ(manifest["$type"], "Framework.ResManifest");
  // 14 stands for en and 8 for zhs, in the order of bundles.json. The localized assets, by
  // contrast, come out sorted: the source lists logo.sp first.
  EXPECT_EQ(manifest["SupportLanguages"], json({14, 8}));
  EXPECT_EQ(manifest["LocalizedAssets"], json({"data_table/strings.txt", "logo.sp"}));

  std::map<std::string, json> items;
  for (const json& item : manifest["Items"]) items[item["AssetName"]] = item;
  // Base gives 3 items, hero 2, levels 1 and the two languages 2 each; ui gives 4, as its two
  // sprites count beside the texture and the atlas. The manifest does not list itself.
  EXPECT_THAT(items, ::testing::SizeIs(14));
  auto dependencies = [&](const std::string& name) { return items.at(name)["Dependencies"]; };
  // The scene names only hero.prefab, but that prefab names ui/icons.tex, so dependencies are
  // followed through to ui.bundle.
  EXPECT_EQ(dependencies("levels/town.scene"), json({"hero.bundle", "ui.bundle"}));
  EXPECT_EQ(dependencies("hero.prefab"), json({"ui.bundle"}));
  EXPECT_EQ(dependencies("app_settings.sco"), json({"ui.bundle"}));
  EXPECT_EQ(dependencies("ui/icons.tex"), json::array());
  EXPECT_EQ(items.at("i18n/zhs/logo.sp")["AssetBundleName"], "i18n/zhs.bundle");
  // A sprite gets an item of its own, named after the atlas folder and the sprite: coin in
  // ui/icons.atlas becomes ui/coin.sp. The atlas sits in the same bundle, so there is no
  // dependency to list.
  EXPECT_EQ(items.at("ui/coin.sp"), json({{"AssetName", "ui/coin.sp"},
                                          {"AssetBundleName", "ui.bundle"},
                                          {"AtlasAssetName", "ui/icons.atlas"},
                                          {"SpriteName", "coin"},
                                          {"Dependencies", json::array()}}));
  EXPECT_EQ(items.at("ui/icons.atlas")["AtlasAssetName"], "");
}

TEST_F(PackageBuilderTest, FileListHashesAndLengthsMatchTheFiles) {
  ASSERT_THAT(Build(mSource, mOut).problems, IsEmpty());
  json list = FileList(mOut);
  std::vector<std::string> names;
  for (const json& item : list["Items"]) {
    names.push_back(item["Name"]);
    // FilePath is relative to the res folder.
    std::string bytes = ReadFile(mOut / "res" / item["FilePath"].get<std::string>());
    EXPECT_EQ(item["Hash"], Blake2b(bytes)) << item["Name"];
    EXPECT_EQ(item["FileLength"], bytes.size()) << item["Name"];
    EXPECT_EQ(item["VersionCode"], 1) << item["Name"];
  }
  EXPECT_THAT(names, ElementsAre("base.bundle", "hero.bundle", "i18n/en.bundle", "i18n/zhs.bundle",
                                 "levels.bundle", "res_manifest.sco.bundle", "ui.bundle"));
}

TEST_F(PackageBuilderTest, BuildsAreByteForByteReproducible) {
  ASSERT_THAT(Build(mSource, mOut).problems, IsEmpty());
  // Comparing whole trees also catches files left over or missing, and the build elsewhere shows
  // that the output path leaves no trace in the bytes.
  std::map<std::string, std::string> first = ReadTree(mOut);
  // Written again over the first package, and once more elsewhere.
  ASSERT_THAT(Build(mSource, mOut).problems, IsEmpty());
  ASSERT_THAT(Build(mSource, mTemp / "other").problems, IsEmpty());
  EXPECT_EQ(ReadTree(mOut), first);
  EXPECT_EQ(ReadTree(mTemp / "other"), first);
}

TEST_F(PackageBuilderTest, HotUpdateHostGetsOnlyTheChangedBundlesAndTheSignedList) {
  std::filesystem::path host = mTemp / "host";
  Pack::ProblemList keyProblems;
  ASSERT_TRUE(Pack::SigningKeys::Generate(mTemp / "key.pub", mTemp / "key.sec", keyProblems));
  // Signed both times: the key signs the script packages too, which would otherwise change.
  Pack::BuildOptions first{mSource, mOut, {}, {}, mTemp / "key.sec", {}};
  ASSERT_THAT(Pack::PackageBuilder::Build(first).problems, IsEmpty());

  WriteFile(mSource / "version.txt", R"({"VersionName": "1.0.1", "VersionCode": 2})");
  std::string prefab = kHeroPrefab;
  // The six characters replaced are the quoted name of the root object. The file name and the
  // references stay, so only hero.bundle changes and the manifest can keep version code 1.
  prefab.replace(prefab.find("\"hero\""), 6, "\"hero2\"");
  WriteFile(mSource / "assets/hero.prefab", prefab);
  // The third value is the earlier package to compare with, the fourth the host folder that
  // receives the changed files.
  Pack::BuildOptions options{mSource, mTemp / "out2", mOut, host, mTemp / "key.sec", {}};
  ASSERT_THAT(Pack::PackageBuilder::Build(options).problems, IsEmpty());

  std::map<std::string, std::string> served = ReadTree(host);
  std::vector<std::string> files;
  for (const auto& [path, bytes] : served) files.push_back(path);
  // The list and its signature are served along with the changed bundle, since a device needs them
  // to learn of it.
  EXPECT_THAT(files, ElementsAre("res/hero.bundle", "res/res_list.txt", "res/res_list.txt.sig"));
  EXPECT_EQ(served["res/hero.bundle"], ReadFile(mTemp / "out2/res/hero.bundle"));
  EXPECT_EQ(served["res/res_list.txt"], ReadFile(mTemp / "out2/res/res_list.txt"));

  json list = FileList(host);
  // A changed bundle takes the new code from version.txt, while an unchanged one carries over the
  // code of the earlier package.
  EXPECT_EQ(ListItem(list, "hero.bundle")["VersionCode"], 2);
  EXPECT_EQ(ListItem(list, "ui.bundle")["VersionCode"], 1);
  EXPECT_EQ(ListItem(list, "res_manifest.sco.bundle")["VersionCode"], 1);

  std::string publicHex = ReadFile(mTemp / "key.pub");
  std::string signatureHex = served["res/res_list.txt.sig"];
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  unsigned char signature[crypto_sign_BYTES];
  // The newline is passed as a character to ignore, because the key and signature files end in
  // one.
  ASSERT_EQ(sodium_hex2bin(publicKey, sizeof publicKey, publicHex.data(), publicHex.size(), "\n",
                           nullptr, nullptr),
            0);
  ASSERT_EQ(sodium_hex2bin(signature, sizeof signature, signatureHex.data(), signatureHex.size(),
                           "\n", nullptr, nullptr),
            0);
  const std::string& listText = served["res/res_list.txt"];
  // The signature covers the exact bytes of the served list, so the text is verified as read and
  // not parsed and written again.
  EXPECT_EQ(crypto_sign_verify_detached(signature,
                                        reinterpret_cast<const unsigned char*>(listText.data()),
                                        listText.size(), publicKey),
            0);
}

TEST_F(PackageBuilderTest, HostFolderKeepsEarlierChangesThatAreStillCurrent) {
  std::filesystem::path host = mTemp / "host";
  ASSERT_THAT(Build(mSource, mOut).problems, IsEmpty());
  WriteFile(mSource / "version.txt", R"({"VersionName": "1.0.1", "VersionCode": 2})");
  WriteFile(mSource / "assets/hero/skin.mat", R"({"shader": "Unlit"})");
  Pack::BuildOptions second{mSource, mTemp / "out2", mOut, host, {}, {}};
  ASSERT_THAT(Pack::PackageBuilder::Build(second).problems, IsEmpty());

  WriteFile(mSource / "version.txt", R"({"VersionName": "1.0.2", "VersionCode": 3})");
  // The texture grows from 64 by 32 to 64 by 64, which changes ui.bundle and leaves hero.bundle as
  // the second build made it.
  WriteFile(mSource / "assets/ui/icons.tex", Png(64, 64));
  // Built in place: the previous package is read before it is replaced.
  Pack::BuildOptions third{mSource, mTemp / "out2", mTemp / "out2", host, {}, {}};
  ASSERT_THAT(Pack::PackageBuilder::Build(third).problems, IsEmpty());

  // A device still on the first package needs the hero bundle of the second as well.
  std::vector<std::string> files;
  for (const auto& [path, bytes] : ReadTree(host)) files.push_back(path);
  // No signing key was given, so there is no .sig file beside the list.
  EXPECT_THAT(files, ElementsAre("res/hero.bundle", "res/res_list.txt", "res/ui.bundle"));
  EXPECT_EQ(ReadFile(host / "res/hero.bundle"), ReadFile(mTemp / "out2/res/hero.bundle"));
  EXPECT_EQ(ReadFile(host / "res/res_list.txt"), ReadFile(mTemp / "out2/res/res_list.txt"));
  json list = FileList(host);
  EXPECT_EQ(ListItem(list, "hero.bundle")["VersionCode"], 2);
  EXPECT_EQ(ListItem(list, "ui.bundle")["VersionCode"], 3);
}

TEST_F(PackageBuilderTest, ChangedFilesNeedAHigherVersionCode) {
  ASSERT_THAT(Build(mSource, mOut).problems, IsEmpty());
  WriteFile(mSource / "assets/hero/skin.mat", R"({"shader": "Unlit"})");
  Pack::BuildOptions options{mSource, mTemp / "out2", mOut, {}, {}, {}};
  // version.txt still says 1, and a changed bundle under an old code is refused. The single
  // problem names both the file to edit and the bundle.
  EXPECT_THAT(Pack::PackageBuilder::Build(options).problems,
              ElementsAre(::testing::AllOf(::testing::HasSubstr("version.txt"),
                                           ::testing::HasSubstr("\"hero.bundle\" changed"))));
  EXPECT_FALSE(std::filesystem::exists(mTemp / "out2"));
}

TEST_F(PackageBuilderTest, FailedBuildLeavesThePreviousOutputAsItWas) {
  ASSERT_THAT(Build(mSource, mOut).problems, IsEmpty());
  std::map<std::string, std::string> before = ReadTree(mOut);
  WriteFile(mSource / "assets/hero.prefab", "{broken");
  // The prefab is cut off JSON, and it must give one problem without further ones from the assets
  // that refer to it.
  EXPECT_THAT(Build(mSource, mOut).problems, ::testing::SizeIs(1));
  EXPECT_EQ(ReadTree(mOut), before);
  std::vector<std::string> siblings;
  for (const auto& entry : std::filesystem::directory_iterator(mTemp.Path())) {
    siblings.push_back(entry.path().filename().string());
  }
  // Only the two known folders may remain, so a failed build must also clear away any working
  // folder it made next to the output.
  EXPECT_THAT(siblings, UnorderedElementsAre("source", "out"));
}

TEST_F(PackageBuilderTest, RefusesOutputFoldersItDidNotWrite) {
  WriteFile(mTemp / "documents/letter.txt", "keep me");
  EXPECT_THAT(Build(mSource, mTemp / "documents").problems,
              ElementsAre(::testing::HasSubstr("not written by pack")));
  EXPECT_EQ(ReadFile(mTemp / "documents/letter.txt"), "keep me");
  // An output inside the source is refused, and so is one that contains it, as the temporary
  // folder does in the last check.
  EXPECT_THAT(Build(mSource, mSource / "assets/out").problems,
              ElementsAre(::testing::HasSubstr("overlap")));
  EXPECT_THAT(Build(mSource, mTemp.Path()).problems, ElementsAre(::testing::HasSubstr("overlap")));
}

}  // namespace
}  // namespace PackTest
