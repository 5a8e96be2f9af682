/*
 * Writes small JSON templates into bundles, loads them and checks the objects that Instantiate
 * builds. The hero tests start from LoadHero and compare an instance's references with the objects
 * found by path in that same instance. Failure has two forms: a malformed template gives no asset
 * at all, while a reference that leads nowhere leaves one field empty in a working instance.
 * Either way the captured log must say what was wrong and in which template.
 */
#include <gtest/gtest.h>

#include "assets_test_support.h"
#include "engine/scene/transform.h"
#include "test_types.h"

namespace AssetsTest {
namespace {

using Engine::ObjectTemplate;
using Engine::SceneObject;

// Paths count from the template's root, whichever object holds the component: "arm/hand" is a
// grandchild, and the empty "hand" on arm is the root. The refs try the three forms of a Value: a
// path alone gives the object, a path with "component" gives that component on it, and "asset"
// gives an asset.
const char* const kHero = R"({
  "name": "hero", "layer": 3, "tag": "Player",
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
  "components": [
    {"$type": "AssetsTest.Spinner", "speed": 90, "label": "root", "hand": "arm/hand",
     "partner": "arm", "pivot": "arm/hand", "note": "notes/a.txt", "icon": "ui/coin.sp",
     "refs": [{"Name": "hand", "Value": {"path": "arm/hand"}},
              {"Name": "arm", "Value": {"path": "arm", "component": "AssetsTest.Spinner"}},
              {"Name": "note", "Value": {"asset": "notes/a.txt"}}]},
    {"$type": "AssetsTest.Marker", "$enabled": false, "ignored": [1, 2]}
  ],
  "children": [
    {"name": "arm", "components": [{"$type": "AssetsTest.Spinner", "speed": 5, "hand": ""}],
     "children": [{"name": "hand"}]},
    {"name": "sleeping", "active": false, "components": [{"$type": "AssetsTest.Spinner"}]}
  ]
})";

class ObjectTemplateTest : public AssetsFixture {
 protected:
  // Opens notes.bundle first, so that the note, which the hero's own bundle lacks, can be found.
  // Its handle is dropped at once, yet the bundle stays open until the fixture unloads it.
  std::shared_ptr<ObjectTemplate> LoadHero() {
    OpenBundle("notes.bundle", {{"notes/a.txt", "noted"}});
    mHeroBundle = OpenBundle("hero.bundle", {{"hero.prefab", kHero}, {"ui/coin.sp", Png(16, 16)}});
    return mHeroBundle->LoadAsset<ObjectTemplate>("hero.prefab");
  }

  std::shared_ptr<Engine::AssetBundle> mHeroBundle;
};

TEST_F(ObjectTemplateTest, AnInstanceHasTheTemplatesObjectsComponentsAndFields) {
  auto hero = LoadHero();
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->GetRootName(), "hero");
  std::shared_ptr<SceneObject> root = hero->Instantiate();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetName(), "hero(Clone)");
  EXPECT_EQ(root->GetScene(), &mRuntime.GetSceneManager().ActiveScene());
  EXPECT_EQ(root->GetLayer(), 3);
  EXPECT_EQ(root->GetTag(), "Player");
  EXPECT_EQ(root->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(root->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(root->GetTransform().LocalScale(), glm::vec3(2));
  ASSERT_EQ(root->GetTransform().ChildCount(), 2u);

  auto spinner = root->GetComponent<Spinner>();
  ASSERT_TRUE(spinner);
  EXPECT_FLOAT_EQ(spinner->speed, 90.0f);
  EXPECT_EQ(spinner->label, "root");
  EXPECT_FLOAT_EQ(spinner->speedAtAwake, 90.0f);  // fields were in place before Awake
  // The hand is two levels down, so the children exist and references are set before the root's
  // Awake runs.
  EXPECT_TRUE(spinner->handAtAwake);
  auto marker = root->GetComponent<Marker>();
  ASSERT_TRUE(marker);
  EXPECT_FALSE(marker->IsEnabled());

  Engine::Transform* arm = root->GetTransform().Find("arm");
  Engine::Transform* hand = root->GetTransform().Find("arm/hand");
  ASSERT_TRUE(arm && hand);
  EXPECT_EQ(spinner->hand.get(), hand->GetSceneObject());
  EXPECT_EQ(spinner->partner.lock(), arm->GetSceneObject()->GetComponent<Spinner>());
  EXPECT_EQ(spinner->pivot, hand);
  EXPECT_EQ(arm->GetSceneObject()->GetComponent<Spinner>()->hand, root);  // "" is the root

  auto sleeping = root->GetTransform().Find("sleeping")->GetSceneObject()->GetComponent<Spinner>();
  EXPECT_FALSE(sleeping->GetSceneObject()->IsActiveSelf());
  EXPECT_FLOAT_EQ(sleeping->speedAtAwake, -1.0f);  // never woke

  ASSERT_TRUE(spinner->note);
  EXPECT_EQ(spinner->note->GetText(), "noted");
  ASSERT_TRUE(spinner->icon);
  EXPECT_EQ(spinner->icon->GetBundleName(), "hero.bundle");

  // One Value type holds an object, a component or an asset; the asset is the same one that the
  // note field got.
  ASSERT_EQ(spinner->refs.size(), 3u);
  EXPECT_EQ(spinner->refs[0].Value.get(), hand->GetSceneObject());
  EXPECT_EQ(spinner->refs[1].Value, arm->GetSceneObject()->GetComponent<Spinner>());
  EXPECT_EQ(spinner->refs[2].Value, spinner->note);
}

// The second instance is a child of the first, so two arm/hand pairs exist at once, and each
// Spinner must refer to the one in its own hierarchy.
TEST_F(ObjectTemplateTest, EachInstanceRefersToItsOwnObjectsAndSharesAssets) {
  auto hero = LoadHero();
  ASSERT_TRUE(hero);
  auto first = hero->Instantiate();
  auto second = hero->Instantiate(&first->GetTransform());
  ASSERT_TRUE(second);
  EXPECT_EQ(second->GetTransform().Parent(), &first->GetTransform());
  auto a = first->GetComponent<Spinner>();
  auto b = second->GetComponent<Spinner>();
  EXPECT_NE(a->hand, b->hand);
  EXPECT_EQ(b->hand.get(), second->GetTransform().Find("arm/hand")->GetSceneObject());
  EXPECT_EQ(a->note, b->note);
  // b goes from 90 to 1; a new instance still starts at 90, so instances do not write back to the
  // template.
  b->speed = 1;
  EXPECT_FLOAT_EQ(hero->Instantiate()->GetComponent<Spinner>()->speed, 90.0f);
}

TEST_F(ObjectTemplateTest, InstancesRunTheirComponentsInTheFrameLoop) {
  auto hero = LoadHero();
  auto root = hero->Instantiate();
  mRuntime.Frame(1.0 / 60);
  EXPECT_TRUE(root->GetComponent<Spinner>()->IsActiveAndEnabled());
  root->Destroy();
  mRuntime.Frame(1.0 / 60);
  EXPECT_TRUE(root->IsDestroyed());
  EXPECT_FALSE(hero->IsDestroyed());
}

// A lost reference stops neither loading nor instancing: the field stays empty and the log gives
// the key path. The empty partner path is not lost: it names the root, and the field's type picks
// the Spinner there.
TEST_F(ObjectTemplateTest, ReferencesThatCannotBeFoundLeaveFieldsEmpty) {
  auto bundle = OpenBundle("lost.bundle", {{"lost.prefab", R"({"name": "lost", "components": [
      {"$type": "AssetsTest.Spinner", "hand": "no/such", "partner": "", "note": "gone.txt"}]})"}});
  auto root = bundle->LoadAsset<ObjectTemplate>("lost.prefab")->Instantiate();
  ASSERT_TRUE(root);
  auto spinner = root->GetComponent<Spinner>();
  EXPECT_FALSE(spinner->hand);
  EXPECT_FALSE(spinner->note);
  EXPECT_EQ(spinner->partner.lock(), spinner);  // the root itself carries the Spinner
  EXPECT_TRUE(
      Logged("\"lost.prefab\" in bundle lost.bundle: /components/0/hand: no object at the path "
             "\"no/such\""));
  EXPECT_TRUE(Logged("/components/0/note: no open bundle gives the asset \"gone.txt\""));
}

TEST_F(ObjectTemplateTest, BadTemplatesFailToLoadWithTheKeyPath) {
  // Each child adds two levels, an array and an object, so the chain has 1 + 2 * 70 = 141 levels,
  // past the limit of 128. Both loops must run equally often, or the text is broken JSON and fails
  // for another reason.
  std::string deep = R"({"name": "top")";
  for (int i = 0; i < 70; ++i) deep += R"(, "children": [{"name": "n")";
  for (int i = 0; i < 70; ++i) deep += "}]";
  deep += "}";
  const std::pair<std::string, std::string> cases[] = {
      {R"({"components": [{"$type": "AssetsTest.Nope"}]})", "/components/0: no type is registered"},
      {R"({"components": [{"$type": "AssetsTest.Settings"}]})",
       "AssetsTest.Settings is not a component type"},
      {R"({"components": [{"$type": "Engine.Transform"}]})",
       "Engine.Transform is not a component type"},
      {R"({"components": [{"speed": 1}]})", "\"$type\" must name the component type"},
      {R"({"children": [{"components": [{"$type": "AssetsTest.Spinner", "speed": "fast"}]}]})",
       "/children/0/components/0/speed: expected a number"},
      {R"({"components": [{"$type": "AssetsTest.Marker", "$enabled": "no"}]})",
       "/components/0/$enabled: expected true or false"},
      {R"({"layer": 32})", "layer: a layer is 0 to 31"},
      {R"({"components": [{"$type": "AssetsTest.Spinner", "refs": [{"Value": {"asset": "a", "path": "b"}}]}]})",
       "/components/0/refs/0/Value: expected either \"asset\" or \"path\""},
      {R"({"components": [{"$type": "AssetsTest.Spinner", "refs": [{"Value": {"path": "", "component": "AssetsTest.Settings"}}]}]})",
       "/refs/0/Value/component: \"AssetsTest.Settings\" is not a component type"},
      {R"({"transform": {"position": [1, 2]}})", "/transform/position: expected an array of 3"},
      {R"({"children": {}})", "children: expected an array"},
      {R"({"name": 7})", "name: expected a string"},
      {R"("hero")", "expected an object"},
      {deep, "nested deeper than 128 levels"},
  };
  int index = 0;
  for (const auto& [json, message] : cases) {
    // Without this, a message from an earlier case could satisfy the checks below.
    mLog->Clear();
    auto bundle = OpenBundle("bad" + std::to_string(index++) + ".bundle", {{"bad.prefab", json}});
    EXPECT_FALSE(bundle->LoadAsset("bad.prefab")) << message;
    EXPECT_TRUE(Logged("\"bad.prefab\" in bundle bad")) << message;
    EXPECT_TRUE(Logged(message)) << message;
  }
}

// A .model entry gives the same type as a .prefab. Frames are stepped until the request is done;
// GetAsset returns a base type, hence the cast.
TEST_F(ObjectTemplateTest, ModelsAreTemplatesAndLoadInTheBackground) {
  auto bundle = OpenBundle("models.bundle",
                           {{"car.model", R"({"name": "car", "children": [{"name": "wheel"}]})"}});
  auto request = bundle->LoadAssetAsync("car.model");
  StepUntil([&] { return request->IsDone(); });
  auto car = std::dynamic_pointer_cast<ObjectTemplate>(request->GetAsset());
  ASSERT_TRUE(car);
  auto root = car->Instantiate();
  EXPECT_EQ(root->GetName(), "car(Clone)");
  EXPECT_TRUE(root->GetTransform().Find("wheel"));
}

// Unload(true) destroys the loaded assets too, but the shared pointer still keeps the object in
// memory, so Instantiate can be called and answers with an empty pointer and a log line.
TEST_F(ObjectTemplateTest, ADestroyedTemplateMakesNoInstances) {
  auto hero = LoadHero();
  mHeroBundle->Unload(true);
  EXPECT_TRUE(hero->IsDestroyed());
  EXPECT_FALSE(hero->Instantiate());
  EXPECT_TRUE(Logged("Instantiate(\"hero.prefab\"): the template is destroyed"));
}

}  // namespace
}  // namespace AssetsTest
