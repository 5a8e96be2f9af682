/*
 * Checks that a package build refuses a damaged source, names the file at fault and writes no
 * output. Each entry of the case table holds one edit that spoils a fresh sample source, and the
 * parameterised test applies it, builds, and looks for a problem line with the expected file and
 * message. The sample is written anew in a temporary folder per test, so no case sees another's
 * damage. A separate test at the end covers several faults in one build.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/sound_files.h"
#include "pack_test_support.h"

namespace PackTest {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;

// One way to spoil the sample source and the problem line it must give. `file` is relative to the
// source root and may go on with a place inside the file, as in "assets/hero.prefab:
// /components/0/icon".
struct BrokenSource {
  const char* label;
  std::function<void(const std::filesystem::path& root)> breakIt;
  const char* file;     // the problem line names this file
  const char* message;  // and says this
};

// Keeps the case's label, not its bytes, in test listings.
void PrintTo(const BrokenSource& source, std::ostream* out) {
  *out << source.label;
}

// Changes the first occurrence only. It throws when the text is not there, because an edit that
// changed nothing would leave the source sound and the case would then fail for a misleading
// reason.
void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  std::string text = ReadFile(file);
  std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("no \"" + from + "\" in " + file.string());
  WriteFile(file, text.replace(at, from.size(), to));
}

// The edits rely on the exact text of the sample source, so a change to the sample may need a
// matching change here. An entry whose `breakIt` only writes a file either adds a new one or puts
// new content in place of the sample's.
const BrokenSource kCases[] = {
    {"MissingReferencedAsset",
     [](auto& root) { Replace(root / "assets/hero.prefab", "ui/icons.tex", "ui/missing.tex"); },
     "assets/hero.prefab: /components/0/icon", "\"ui/missing.tex\", which no bundle holds"},
    {"MissingSourceFile", [](auto& root) { std::filesystem::remove(root / "bundles.json"); },
     "bundles.json", "missing"},
    {"AssetInNoBundle", [](auto& root) { WriteFile(root / "assets/stray/note.txt", "x"); },
     "assets/stray/note.txt", "no bundle rule takes this asset"},
    {"AssetInTwoBundles",
     [](auto& root) { Replace(root / "bundles.json", "\"hero/\"", "\"hero/\", \"ui/icons.tex\""); },
     "assets/ui/icons.tex", "taken by several bundles: \"hero.bundle\", \"ui.bundle\""},
    {"BundleCycle",
     [](auto& root) {
       // The sample's hero prefab already refers to "ui/icons.tex", so hero.bundle needs
       // ui.bundle. The new material in ui/ refers to a texture in hero/, which adds the opposite
       // edge and closes the cycle.
       WriteFile(root / "assets/hero/face.tex", Png(8, 8));
       WriteFile(root / "assets/ui/back.mat", R"({"textures": {"_MainTex": "hero/face.tex"}})");
     },
     "assets/ui/back.mat", "bundles need each other: ui.bundle -> hero.bundle"},
    {"UnknownComponentType",
     [](auto& root) { Replace(root / "assets/hero.prefab", "Game.PackProbe", "Game.NoSuchThing"); },
     "assets/hero.prefab: /components/0", "no type is registered as \"Game.NoSuchThing\""},
    {"UnknownComponentTypeInScene",
     [](auto& root) { Replace(root / "assets/levels/town.scene", "Game.PackProbe", "Game.Nope"); },
     "assets/levels/town.scene: root 0: /components/0", "no type is registered as \"Game.Nope\""},
    {"AnimatorNamesShareAHash",
     [](auto& root) {
       // The two names differ as text, so a test for equal names would let them pass; only
       // comparing the hashes shows the clash.
       WriteFile(root / "assets/hero/moves.anim_c",
                 R"({"states": [{"name": "costarring"}, {"name": "liquid"}]})");
     },
     "assets/hero/moves.anim_c",
     "the state names \"costarring\" and \"liquid\" share the hash 1582148253"},
    {"BadJsonRules",
     [](auto& root) { Replace(root / "bundles.json", "\"Bundles\":", "\"Bundles\""); },
     "bundles.json", "not valid JSON"},
    {"BadJsonAppConfig", [](auto& root) { WriteFile(root / "config/app_config.txt", "{,}"); },
     "config/app_config.txt", "not valid JSON"},
    {"BadJsonAsset", [](auto& root) { WriteFile(root / "assets/ui/icons.atlas", "{"); },
     "assets/ui/icons.atlas", "not valid JSON"},
    {"PngWithABrokenImageStream",
     [](auto& root) {
       std::string png = Png(8, 8);
       // A PNG ends with the 12-byte IEND chunk, and the 4-byte CRC of the chunk before it comes
       // just ahead of that. The 20th byte from the end is therefore the first of that chunk's
       // last four data bytes. XOR with a nonzero value is sure to change it.
       png[png.size() - 20] ^= 0x5a;  // inside the image data, whose CRC then fails
       WriteFile(root / "assets/ui/icons.tex", png);
     },
     "assets/ui/icons.tex", "PNG image data"},
    {"PerLanguageAssetMissing",
     [](auto& root) { std::filesystem::remove(root / "assets/i18n/zhs/logo.sp"); },
     "assets/i18n/zhs/logo.sp", "\"logo.sp\" is per-language and \"zhs\" is a supported language"},
    {"BadVersionFile",
     [](auto& root) { WriteFile(root / "version.txt", R"({"VersionName": "1.0.0"})"); },
     "version.txt", "VersionCode: expected an integer"},
    {"UnknownAssetKind", [](auto& root) { WriteFile(root / "assets/ui/readme.md", "hi"); },
     "assets/ui/readme.md", "no asset kind reads the suffix \".md\""},
    {"ScriptSyntaxError",
     [](auto& root) { WriteFile(root / "scripts/FrameworkHotfix/AppEntry.lua", "return {"); },
     "scripts/FrameworkHotfix/AppEntry.lua:1:", "expected"},
    {"ObjectPathMissing",
     [](auto& root) { Replace(root / "assets/hero.prefab", "arm/hand", "arm/hnd"); },
     "assets/hero.prefab: /components/0/hand", "no object at the path \"arm/hnd\""},
    {"ReferenceOfTheWrongKind",
     [](auto& root) { Replace(root / "assets/hero.prefab", "ui/icons.tex", "ui/icons.atlas"); },
     "assets/hero.prefab: /components/0/icon",
     "is a Engine.SpriteAtlas, which the field does not take"},
    {"ReferenceToAPackedSprite",
     [](auto& root) { Replace(root / "assets/hero/skin.mat", "ui/icons.tex", "ui/coin.sp"); },
     "assets/hero/skin.mat: /textures/_MainTex",
     "the sprite \"coin\" of the atlas \"ui/icons.atlas\""},
    {"ReferenceToAPerLanguageName",
     [](auto& root) { Replace(root / "assets/app_settings.sco", "ui/icons.tex", "logo.sp"); },
     "assets/app_settings.sco: /Banner", "\"logo.sp\" is per-language"},
    {"AtlasRectangleOffItsTexture",
     [](auto& root) {
       // Moves the left edge from 32 to 48 and keeps the width, so the right edge goes from 32 +
       // 32 = 64, just on the 64-wide texture, to 48 + 32 = 80, past it.
       Replace(root / "assets/ui/icons.atlas", "[32, 0, 32, 32]", "[48, 0, 32, 32]");
     },
     "assets/ui/icons.atlas", "sprite \"gem\" does not lie on its 64x32 texture"},
    {"UnknownRecordType",
     [](auto& root) {
       Replace(root / "assets/app_settings.sco", "Game.PackSettings", "Game.Nothing");
     },
     "assets/app_settings.sco", "no type is registered as \"Game.Nothing\""},
    {"BrokenStringTable",
     [](auto& root) {
       // The Id is a number and there is no String; "/0" in the expected line is the first row of
       // the table.
       WriteFile(root / "assets/i18n/en/data_table/strings.txt", R"([{"Id": 1}])");
     },
     "assets/i18n/en/data_table/strings.txt: /0", "expected an object with string Id and String"},
    {"LinkLeavingTheSource",
     [](auto& root) {
       WriteFile(root / "../secret.txt", "not for packing");
       // A relative link is resolved from its own folder: three steps up from assets/ui is the
       // folder that holds the source, where secret.txt was just written. The target exists, so
       // the refusal is about leaving the source and not about a dangling link.
       std::filesystem::create_symlink("../../../secret.txt", root / "assets/ui/leak.txt");
     },
     "assets/ui/leak.txt", "a symbolic link leads outside the folder"},
    {"ReservedAssetName", [](auto& root) { WriteFile(root / "assets/res_manifest.sco", "{}"); },
     "assets/res_manifest.sco", "the name of the package's manifest"},
    {"BadJsonBuildSettings",
     [](auto& root) { WriteFile(root / "config/build_settings.txt", "[1]"); },
     "config/build_settings.txt", "expected a JSON object"},
    {"EmptyBootFolder", [](auto& root) { WriteFile(root / "boot/.keep", ""); }, "boot",
     "holds no asset"},
    {"UnknownComponentTypeInBootScene",
     [](auto& root) {
       // "root 0" in the expected line is the first element of this array, and the path after it
       // starts from that element.
       WriteFile(root / "boot/boot.scene", R"([{"components": [{"$type": "Game.Nope"}]}])");
     },
     "boot/boot.scene: root 0: /components/0", "no type is registered as \"Game.Nope\""},
    {"BootSceneReferencesThePackage",
     [](auto& root) {
       // The texture does exist among the package's assets, so this tests the border between boot/
       // and assets/ and not a missing target.
       WriteFile(root / "boot/boot.scene",
                 R"([{"components": [{"$type": "Game.PackProbe", "icon": "ui/icons.tex"}]}])");
     },
     "boot/boot.scene: root 0: /components/0/icon",
     "\"ui/icons.tex\" is an asset of the package; boot assets refer only to assets below boot/"},
    {"ClipThatDoesNotDecode",
     [](auto& root) {
       const std::string wav = Engine::Testing::Encode(Engine::Testing::Tone(1, 8000, 80, 440, 0.5),
                                                       SF_FORMAT_WAV | SF_FORMAT_PCM_16);
       // The first 20 bytes still hold the 12-byte RIFF/WAVE header, so the clip is taken for a
       // WAV and gets as far as the decoder, unlike the one in ClipOfAnotherFormat.
       WriteFile(root / "assets/ui/hit.audio", wav.substr(0, 20));
     },
     "assets/ui/hit.audio", "does not decode"},
    {"ClipOfAnotherFormat",
     [](auto& root) {
       // This clip is whole, so it is refused for its format and not for damage. AIFF is a format
       // that the sound library can write but the build does not accept.
       WriteFile(root / "assets/ui/hit.audio",
                 Engine::Testing::Encode(Engine::Testing::Tone(1, 8000, 80, 440, 0.5),
                                         SF_FORMAT_AIFF | SF_FORMAT_PCM_16));
     },
     "assets/ui/hit.audio", "not a WAV, Ogg Vorbis or FLAC file"},
    {"BootAssetNamedAsAPackageAsset",
     [](auto& root) { WriteFile(root / "boot/ui/icons.tex", Png(4, 4)); }, "boot/ui/icons.tex",
     "\"ui/icons.tex\" is also an asset of the package"},
};

class BrokenSourceTest : public ::testing::TestWithParam<BrokenSource> {};

TEST_P(BrokenSourceTest, NamesTheFileAndWritesNothing) {
  TempDir temp;
  WriteSampleSource(temp / "source");
  GetParam().breakIt(temp / "source");
  Pack::BuildResult result = Build(temp / "source", temp / "out");
  // Joining puts the source root before the entry's text, including any part after the file name,
  // so the problem line has to carry the full path.
  std::string file = (temp / "source" / GetParam().file).string();
  // AllOf inside Contains asks for both texts in the same line. Further problem lines are allowed,
  // since one fault may cause more than one.
  EXPECT_THAT(result.problems, Contains(AllOf(HasSubstr(file), HasSubstr(GetParam().message))));
  // Even an empty output folder would fail this.
  EXPECT_FALSE(std::filesystem::exists(temp / "out"));
}

// The label becomes the end of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenSourceTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Puts three faults in one source: two assets that no bundle takes and one reference to a missing
// asset. The build gives up after the step that places assets, so the two strays are reported
// together and the reference is not reached, which makes two lines and not three.
TEST(BrokenSourceReportTest, ReportsEachProblemOfAStepOnItsOwnLine) {
  TempDir temp;
  WriteSampleSource(temp / "source");
  WriteFile(temp / "source/assets/stray/a.txt", "x");
  WriteFile(temp / "source/assets/stray/b.txt", "x");
  Replace(temp / "source/assets/hero.prefab", "ui/icons.tex", "ui/missing.tex");
  Pack::BuildResult result = Build(temp / "source", temp / "out");
  EXPECT_EQ(result.problems.size(), 2u);  // the references are checked once every asset is placed
  // A line break inside an entry would make one problem look like two when the list is printed.
  for (const std::string& line : result.problems) EXPECT_EQ(line.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace PackTest
