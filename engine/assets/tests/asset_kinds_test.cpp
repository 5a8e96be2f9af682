/*
 * Tests how entries of each kind become assets, which content is refused with which message, and
 * how references between assets find their target. Load packs entries into a new bundle and loads
 * one of them by name; ExpectRefused does this for a list of broken JSON texts and looks for the
 * messages in the log. Bundles opened earlier in a test stay open, so references can reach into
 * them and each bundle needs a file name of its own.
 */
#include <gtest/gtest.h>

#include "assets_test_support.h"
#include "test_types.h"

namespace AssetsTest {
namespace {

using Engine::AssetBundle;

class AssetKindsTest : public AssetsFixture {
 protected:
  // Loads `name` from a fresh bundle holding `entries`; logs what failed.
  template <class T>
  std::shared_ptr<T> Load(const Entries& entries, const std::string& name) {
    // The counter gives kind0.bundle, kind1.bundle and so on, since a file that is still open
    // would be refused. ExpectRefused matches only the "kind" part and so needs no number.
    auto bundle = OpenBundle("kind" + std::to_string(mBundles++) + ".bundle", entries);
    return bundle ? bundle->LoadAsset<T>(name) : nullptr;
  }

  // Each JSON text fails to load as `name` with an error holding its message.
  template <class T>
  void ExpectRefused(const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>& cases) {
    for (const auto& [json, message] : cases) {
      // Each case must log its own message, so those of the case before are dropped.
      mLog->Clear();
      EXPECT_FALSE(Load<T>({{name, json}}, name)) << json;
      EXPECT_TRUE(Logged("\"" + name + "\" in bundle kind")) << json;
      EXPECT_TRUE(Logged(message)) << json << "\n wanted: " << message;
    }
  }

  // Starts at 0 in every test, because googletest makes a new fixture object for each.
  int mBundles = 0;
};

TEST_F(AssetKindsTest, TextAssetsKeepTheirBytes) {
  // The length is given because the text holds a zero byte: five characters of "line\n", the zero
  // and 0xff make 7. Without it the string would end after five. The byte 0xff is not valid UTF-8,
  // so any conversion of the text would show.
  const std::string bytes("line\n\0\xff", 7);
  auto text = Load<Engine::TextAsset>({{"data/raw.txt", bytes}}, "data/raw.txt");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->GetText(), bytes);
  EXPECT_EQ(text->GetBytes().size(), 7u);
}

TEST_F(AssetKindsTest, RecordsMapTheirJsonOntoTheNamedType) {
  // The record below names notes/a.txt, which its own bundle does not have; this open bundle
  // supplies it.
  OpenBundle("notes.bundle", {{"notes/a.txt", "noted"}});
  auto settings = Load<Settings>(
      {{"app.sco", R"({"$type": "AssetsTest.Settings", "title": "demo", "debug": true,
                       "count": -3, "small": 200, "ratio": 0.25, "mood": 2,
                       "position": {"x": 1, "z": 3}, "urls": ["a", "b"],
                       "points": [{"x": 1, "y": 2}, null, {"y": 5}],
                       "weights": {"gold": 1.5}, "tagged": {"name": "n", "label": "l"},
                       "note": "notes/a.txt", "unknown": {"deep": [1, 2]}, "ratio2": "x"})"}},
      "app.sco");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->title, "demo");
  EXPECT_TRUE(settings->debug);
  EXPECT_EQ(settings->count, -3);
  EXPECT_EQ(settings->small, 200);
  EXPECT_DOUBLE_EQ(settings->ratio, 0.25);
  // Enums are given as numbers, here 2.
  EXPECT_EQ(settings->mood, Mood::Angry);
  // The JSON has no "y", so that part stays 0 while x and z are set.
  EXPECT_EQ(settings->position, glm::vec3(1, 0, 3));
  EXPECT_EQ(settings->urls, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(settings->points.size(), 3u);
  EXPECT_EQ(settings->points[0].y, 2);
  // A null element still takes its place in the list, with default values, so the third point
  // remains at index 2. The keys "unknown" and "ratio2", which the type lacks, are ignored
  // whatever they hold.
  EXPECT_EQ(settings->points[1].x, 0);
  EXPECT_EQ(settings->points[2].y, 5);
  EXPECT_FLOAT_EQ(settings->weights.at("gold"), 1.5f);
  EXPECT_EQ(settings->tagged.name, "n");
  EXPECT_EQ(settings->tagged.label, "l");
  ASSERT_TRUE(settings->note);
  EXPECT_EQ(settings->note->GetText(), "noted");
  EXPECT_EQ(settings->GetName(), "app.sco");

  auto defaults =
      Load<Settings>({{"empty.sco", R"({"$type": "AssetsTest.Settings"})"}}, "empty.sco");
  ASSERT_TRUE(defaults);
  // With nothing but "$type" given, the fields keep the initial values of the type.
  EXPECT_EQ(defaults->title, "untitled");
  EXPECT_EQ(defaults->count, 7);
}

TEST_F(AssetKindsTest, RecordsWithBadContentAreRefusedWithTheKeyPath) {
  // Numbers are checked against the field and not cut to fit: 3000000000 is past the largest
  // signed 32-bit value, 2147483647, and fails. Nothing is converted between kinds either, so "3"
  // is no integer and 1 is no bool. 1e999 is too large for a double, so the parser itself refuses
  // it. For nested values the message gives the whole path, as in /points/0/x.
  ExpectRefused<Settings>(
      "bad.sco",
      {
          {R"({"$type": "AssetsTest.Settings", "count": "3"})", "count: expected an integer"},
          {R"({"$type": "AssetsTest.Settings", "count": 1.5})", "count: expected an integer"},
          {R"({"$type": "AssetsTest.Settings", "count": 3000000000})",
           "count: integer out of range"},
          {R"({"$type": "AssetsTest.Settings", "small": -1})", "small: integer out of range"},
          {R"({"$type": "AssetsTest.Settings", "mood": 256})", "mood: integer out of range"},
          {R"({"$type": "AssetsTest.Settings", "debug": 1})", "debug: expected true or false"},
          {R"({"$type": "AssetsTest.Settings", "urls": "a"})", "urls: expected an array"},
          {R"({"$type": "AssetsTest.Settings", "urls": [1]})", "/urls/0: expected a string"},
          {R"({"$type": "AssetsTest.Settings", "points": [{"x": true}]})",
           "/points/0/x: expected an integer"},
          {R"({"$type": "AssetsTest.Settings", "position": [1, 2]})",
           "position: expected an array of 3 numbers"},
          {R"({"$type": "AssetsTest.Settings", "note": 5})", "note: expected a name or a path"},
          {R"({"title": "x"})", "\"$type\" must name the record type"},
          {R"({"$type": "AssetsTest.Nope"})", "no type is registered as \"AssetsTest.Nope\""},
          {R"({"$type": "AssetsTest.Spinner"})", "AssetsTest.Spinner is not a record type"},
          {R"({"$type": "Engine.RecordAsset"})", "Engine.RecordAsset is not a record type"},
          {R"([1, 2])", "expected an object"},
          {R"({"$type": )", "not valid JSON"},
          {R"({"$type": "AssetsTest.Settings", "ratio": 1e999})", "not valid JSON"},
          {R"({"$type": "AssetsTest.Settings", "points": [[1]]})", "/points/0: expected an object"},
      });
}

TEST_F(AssetKindsTest, TexturesAndSpritesDecodeTheirPngAndRefuseADamagedOne) {
  auto texture = Load<Engine::Texture>({{"t.tex", Png(300, 20)}}, "t.tex");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->GetWidth(), 300u);
  EXPECT_EQ(texture->GetHeight(), 20u);
  // The encoded image is kept as well as its size, so the byte count must equal that of the
  // source.
  EXPECT_EQ(texture->GetPngBytes().size(), Png(300, 20).size());

  auto sprite = Load<Engine::Sprite>({{"i18n/en/logo.sp", Png(64, 32)}}, "i18n/en/logo.sp");
  ASSERT_TRUE(sprite);
  // A sprite entry covers its whole image, with the pivot in the centre.
  EXPECT_EQ(sprite->GetRect(), glm::vec4(0, 0, 64, 32));
  EXPECT_EQ(sprite->GetPivot(), glm::vec2(0.5f));
  EXPECT_EQ(sprite->GetTexture()->GetWidth(), 64u);

  // An image of 2 by 3 pixels at four bytes each gives 24 values, every pixel opaque red.
  EXPECT_EQ(Load<Engine::Texture>({{"red.tex", Png(2, 3, 0xff0000ffu)}}, "red.tex")->GetImage().rgba,
            std::vector<std::uint8_t>({255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0,
                                       255, 255, 0, 0, 255, 255, 0, 0, 255}));

  std::string badCrc = Png(4, 4);
  // A PNG has 8 signature bytes, then the length and type of the first chunk at 8 to 15 and the 13
  // bytes of IHDR data at 16 to 28. Byte 29 is therefore the first of the CRC.
  badCrc[29] ^= 1;
  std::string ihdrLater = Png(4, 4);
  // Bytes 12 to 15 are the type of the first chunk. The CRC covers the type and no longer fits
  // either, yet the error has to be about the missing IHDR.
  ihdrLater.replace(12, 4, "iCCP");
  // The first 30 bytes of an image end inside the CRC of IHDR, so there is no complete header. A
  // side may be neither 0 nor 0x80000000, as PNG allows at most 2147483647, and 9000 is over the
  // 8192 limit. The last case drops the bytes 41 to 48, just after the length and type of the IDAT
  // chunk.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"GIF89a", "not a PNG image"}, {Png(4, 4).substr(0, 30), "not a PNG image"},
      {badCrc, "wrong CRC"},         {ihdrLater, "without an IHDR chunk first"},
      {Png(0, 4), "out of range"},   {Png(4, 0x80000000u), "out of range"},
      {Png(9000, 1), "larger than 8192 pixels a side"},
      {Png(4, 4).substr(0, 41) + Png(4, 4).substr(49), "PNG image data"},  // a cut IDAT stream
  };
  for (const auto& [png, message] : cases) {
    mLog->Clear();
    EXPECT_FALSE(Load<Engine::Texture>({{"bad.tex", png}}, "bad.tex")) << message;
    EXPECT_TRUE(Logged("\"bad.tex\" in bundle")) << message;
    EXPECT_TRUE(Logged(message)) << message;
  }
}

TEST_F(AssetKindsTest, AnAtlasHandsOutANewSpriteCopyEachTime) {
  // The atlas is loaded from a different bundle, so its texture has to be found in this one.
  OpenBundle("textures.bundle", {{"ui/icons.tex", Png(64, 64)}});
  auto atlas =
      Load<Engine::SpriteAtlas>({{"ui/icons.atlas", R"({"texture": "ui/icons.tex", "sprites": [
           {"name": "coin", "rect": [0, 0, 32, 16], "pivot": [0, 1], "border": [1, 2, 3, 4]},
           {"name": "gem", "rect": [32, 32, 32, 32]}]})"}},
                                "ui/icons.atlas");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->GetSpriteCount(), 2u);
  auto coin = atlas->GetSprite("coin");
  auto again = atlas->GetSprite("coin");
  ASSERT_TRUE(coin && again);
  // The copies are separate objects with equal content, and they share the texture of the atlas.
  EXPECT_NE(coin, again);
  EXPECT_EQ(coin->GetName(), "coin");
  EXPECT_EQ(coin->GetRect(), glm::vec4(0, 0, 32, 16));
  EXPECT_EQ(coin->GetPivot(), glm::vec2(0, 1));
  EXPECT_EQ(coin->GetBorder(), glm::vec4(1, 2, 3, 4));
  EXPECT_EQ(coin->GetTexture(), atlas->GetTexture());
  // The entry for gem gives no pivot, so it gets the centre.
  EXPECT_EQ(atlas->GetSprite("gem")->GetPivot(), glm::vec2(0.5f));
  EXPECT_FALSE(atlas->GetSprite("ruby"));
  // Destroying one copy drops only its own hold on the texture; the other copy keeps both itself
  // and the texture.
  coin->Destroy();
  EXPECT_FALSE(again->IsDestroyed());
  EXPECT_TRUE(again->GetTexture());
}

TEST_F(AssetKindsTest, AnAtlasNeedsItsTextureAndSpritesThatLieOnIt) {
  const std::string texture = Png(64, 64);
  // A texture that cannot be found leaves a null reference, which the atlas, unlike a record, does
  // not accept. The entries in the duplicate case have no rect and would fail that check too, but
  // names are checked first, while decoding.
  const struct {
    std::string json;
    std::string message;
  } cases[] = {
      {R"({"texture": "missing.tex", "sprites": []})", "the atlas has no texture"},
      {R"({"texture": "t.tex", "sprites": [{"name": "a", "rect": [60, 0, 8, 8]}]})",
       "sprite \"a\" does not lie on its 64x64 texture"},
      {R"({"texture": "t.tex", "sprites": [{"name": "a", "rect": [0, 0, 0, 8]}]})",
       "sprite \"a\" does not lie"},
      {R"({"texture": "t.tex", "sprites": [{"name": "a"}, {"name": "a"}]})",
       "two sprites named \"a\""},
      {R"({"texture": "t.tex", "sprites": [{"rect": [0, 0, 1, 1]}]})", "a sprite without a name"},
  };
  for (const auto& [json, message] : cases) {
    mLog->Clear();
    // The texture is packed beside the atlas, so only the case that names missing.tex lacks one.
    EXPECT_FALSE(Load<Engine::SpriteAtlas>({{"t.tex", texture}, {"a.atlas", json}}, "a.atlas"))
        << message;
    EXPECT_TRUE(Logged("\"a.atlas\" in bundle")) << message;
    EXPECT_TRUE(Logged(message)) << message;
  }
}

TEST_F(AssetKindsTest, AnimatorControllersListParametersAndStates) {
  auto controller = Load<Engine::AnimatorController>({{"hero.anim_c", R"({"defaultState": "Walk",
          "parameters": [{"name": "Speed", "type": 1, "defaultFloat": 0.5},
                         {"name": "Jump", "type": 9}],
          "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Walk", "speed": 2}]})"}},
                                                     "hero.anim_c");
  ASSERT_TRUE(controller);
  // Walk is the second state in the list, so the default comes from "defaultState" and not from
  // the order.
  EXPECT_EQ(controller->GetDefaultState()->name, "Walk");
  EXPECT_FLOAT_EQ(controller->FindState("Walk")->speed, 2.0f);
  EXPECT_TRUE(controller->FindState("Idle")->loop);
  // Parameter types are given by number: 9 is accepted as a trigger, while 2 is refused in the
  // cases below.
  EXPECT_EQ(controller->FindParameter("Jump")->type, Engine::AnimatorParameterType::Trigger);
  EXPECT_FLOAT_EQ(controller->FindParameter("Speed")->defaultFloat, 0.5f);
  EXPECT_FALSE(controller->FindState("Run"));

  // Each text is valid JSON with fields of the right kind; what fails is the meaning, such as a
  // default state that is not in the list or a length below 0.
  ExpectRefused<Engine::AnimatorController>(
      "bad.anim_c", {
                        {R"({"parameters": [{"name": "x", "type": 2}]})", "has the unknown type 2"},
                        {R"({"defaultState": "Run", "states": [{"name": "Idle"}]})",
                         "the default state \"Run\" is not one of the states"},
                        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "two states named \"A\""},
                        {R"({"states": [{"name": "A", "length": -1}]})", "negative length"},
                    });
}

TEST_F(AssetKindsTest, MaterialsHoldPropertiesAndClonesChangeAlone) {
  auto material = Load<Engine::Material>(
      {{"hero/skin.tex", Png(8, 8)},
       {"hero.mat", R"({"shader": "Standard", "colors": {"_Color": [1, 0.5, 0, 1]},
                        "floats": {"_Glossiness": 0.25}, "textures": {"_MainTex": "hero/skin.tex"}})"}},
      "hero.mat");
  ASSERT_TRUE(material);
  EXPECT_EQ(material->GetShaderName(), "Standard");
  EXPECT_TRUE(material->HasProperty("_Color"));
  // HasProperty answers for textures as well as for colors.
  EXPECT_TRUE(material->HasProperty("_MainTex"));
  EXPECT_FALSE(material->HasProperty("_Missing"));
  EXPECT_EQ(material->GetColor("_Color"), glm::vec4(1, 0.5f, 0, 1));
  EXPECT_FLOAT_EQ(material->GetFloat("_Glossiness"), 0.25f);
  ASSERT_TRUE(material->GetTexture("_MainTex"));
  EXPECT_EQ(material->GetTexture("_MainTex")->GetWidth(), 8u);

  // The clone holds its own property values: changing _Color or adding _Cutoff there must not show
  // in the loaded material.
  auto own = material->Clone();
  own->SetColor("_Color", glm::vec4(0, 0, 1, 1));
  own->SetFloat("_Cutoff", 0.5f);
  EXPECT_EQ(material->GetColor("_Color"), glm::vec4(1, 0.5f, 0, 1));
  EXPECT_FALSE(material->HasFloat("_Cutoff"));
  EXPECT_EQ(own->GetName(), "hero.mat");
  // A clone keeps the name but belongs to no bundle.
  EXPECT_FALSE(own->GetBundle());

  // A color needs all four parts, and a short array is not filled up. The path in the error
  // includes the property name.
  ExpectRefused<Engine::Material>(
      "bad.mat", {{R"({"colors": {"_Color": [1, 0]}})", "/colors/_Color: expected an array of 4"},
                  {R"({"floats": {"_A": "high"}})", "/floats/_A: expected a number"}});
}

TEST_F(AssetKindsTest, ReferencesPreferTheOwnBundleThenTheOthersInOpeningOrder) {
  // Both bundles hold the same name with different texts, so the text that arrives tells which
  // bundle was used.
  OpenBundle("early.bundle", {{"shared.txt", "early"}});
  OpenBundle("late.bundle", {{"shared.txt", "late"}});
  auto own = OpenBundle("own.bundle",
                        {{"a.sco", R"({"$type": "AssetsTest.Settings", "note": "shared.txt"})"},
                         {"b.sco", R"({"$type": "AssetsTest.Settings", "note": "other.txt"})"}});
  auto mine = OpenBundle("mine.bundle",
                         {{"c.sco", R"({"$type": "AssetsTest.Settings", "note": "shared.txt"})"},
                          {"shared.txt", "mine"}});
  // The own bundle has no shared.txt, so the first one opened wins over the later one. The next
  // line shows that a bundle's own entry goes before both, even though that bundle was opened
  // last.
  EXPECT_EQ(own->LoadAsset<Settings>("a.sco")->note->GetText(), "early");
  EXPECT_EQ(mine->LoadAsset<Settings>("c.sco")->note->GetText(), "mine");

  // A reference that finds nothing does not refuse the record: it loads with a null note, and the
  // log gives the path of the field.
  auto unresolved = own->LoadAsset<Settings>("b.sco");
  ASSERT_TRUE(unresolved);
  EXPECT_FALSE(unresolved->note);
  EXPECT_TRUE(
      Logged("\"b.sco\" in bundle own.bundle: /note: no open bundle gives the asset \"other.txt\""));

  auto wrongKind =
      OpenBundle("wrong.bundle", {{"d.sco", R"({"$type": "AssetsTest.Settings", "note": "t.tex"})"},
                                  {"t.tex", Png(1, 1)}})
          ->LoadAsset<Settings>("d.sco");
  // An asset of the wrong kind is treated the same way: the note stays null and the log names both
  // the asset and its type.
  EXPECT_FALSE(wrongKind->note);
  EXPECT_TRUE(Logged("\"t.tex\" is a Engine.Texture, which does not fit the field"));
}

TEST_F(AssetKindsTest, AssetsReferringBackToThemselvesAreRefused) {
  // Loading a.sco loads b.sco for its note, and b.sco asks for a.sco again before that is
  // finished. The circle is logged, and the outer load still returns its asset.
  auto bundle = OpenBundle("loop.bundle",
                           {{"a.sco", R"({"$type": "AssetsTest.Settings", "note": "b.sco"})"},
                            {"b.sco", R"({"$type": "AssetsTest.Settings", "note": "a.sco"})"}});
  auto a = bundle->LoadAsset<Settings>("a.sco");
  ASSERT_TRUE(a);
  EXPECT_TRUE(Logged("\"a.sco\" in bundle loop.bundle refers back to itself"));
}

TEST_F(AssetKindsTest, EveryKindDecodesInTheBackgroundToo) {
  // The atlas needs t.tex, which is not requested by itself, so loading the atlas must bring it
  // in.
  auto bundle = OpenBundle(
      "async.bundle",
      {{"t.tex", Png(2, 2)},
       {"a.atlas", R"({"texture": "t.tex", "sprites": [{"name": "s", "rect": [0, 0, 1, 1]}]})"},
       {"r.sco", R"({"$type": "AssetsTest.Settings", "count": 1})"}});
  std::vector<std::shared_ptr<Engine::AssetBundleRequest>> requests;
  for (const char* name : {"a.atlas", "r.sco"})
    requests.push_back(bundle->LoadAssetAsync(name));
  StepUntil([&] {
    // Waits for both requests, so the check does not lean on the order in which they complete.
    return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->IsDone(); });
  });
  for (const auto& request : requests) EXPECT_TRUE(request->Succeeded()) << request->GetError();
  EXPECT_TRUE(
      std::static_pointer_cast<Engine::SpriteAtlas>(requests[0]->GetAsset())->GetSprite("s"));
  EXPECT_EQ(requests[0]->GetAsset()->GetName(), "a.atlas");
  // The texture brought in for the atlas is cached like any other asset, so a direct load gives
  // the same object.
  EXPECT_EQ(std::static_pointer_cast<Engine::SpriteAtlas>(requests[0]->GetAsset())->GetTexture(),
            bundle->LoadAsset("t.tex"));
  EXPECT_EQ(std::static_pointer_cast<Settings>(requests[1]->GetAsset())->count, 1);
}

}  // namespace
}  // namespace AssetsTest
