/*
 * Checks that a component's named references, written in a prefab as paths or asset names, lead to
 * the right objects once the prefab is instantiated. The fixture packs a hero prefab and a sprite,
 * loads the template and keeps its handle until the test ends. Each test then creates its own
 * instances and reads the properties by name or by walking them all.
 */
#include "framework/res/prefab_refrence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/object_template.h"
#include "engine/assets/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/res/res_manager.h"
#include "framework/testing/test_app.h"

using Framework::AsyncOpRef;
using Framework::PrefabRefrence;
using Framework::ResManager;
using Framework::ResType;

namespace {

// "hand" is listed twice; the first entry counts.
constexpr const char* kHero = R"({
  "name": "hero",
  "components": [{
    "$type": "Framework.PrefabRefrence",
    "mRefClassName": "Game.HeroView",
    "mProperties": [
      {"Name": "hand", "Value": {"path": "arm/hand"}},
      {"Name": "arm", "Value": {"path": "arm", "component": "Engine.Transform"}},
      {"Name": "icon", "Value": {"asset": "coin.sp"}},
      {"Name": "hand", "Value": {"path": ""}}
    ]
  }],
  "children": [{"name": "arm", "children": [{"name": "hand"}]}]
})";

// Sprite is passed where the requested type should not matter. The lookups that use it return
// scene objects and transforms as well, which shows that the type does not filter the result.
const Engine::TypeInfo& AnyType() {
  return Engine::Sprite::StaticType();
}

class PrefabRefrenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.AddAsset("heroes.bundle", "hero.prefab", kHero);
    app.AddAsset("heroes.bundle", "coin.sp", Framework::Testing::Png(8, 8));
    ASSERT_TRUE(app.Start());
    hero = ResManager::LoadAsset("hero", ResType::Prefab);
    // Done is also true for a failed load, so the null check on the template below is what catches
    // a failure.
    ASSERT_TRUE(app.RunUntil([&] { return hero.Done(); }));
    prefab = hero.Result().AsObjectOf<Engine::ObjectTemplate>();
    ASSERT_NE(prefab, nullptr);
  }
  // Releasing the handle lets the template be unloaded, so it is held until the test body has
  // finished.
  void TearDown() override { hero.Release(); }

  Framework::Testing::ResourcesTestApp app;
  AsyncOpRef hero;
  std::shared_ptr<Engine::ObjectTemplate> prefab;
};

// The object that `ref` gives for `name` is the one found at `path` in `root`'s tree.
void ExpectPointsInto(PrefabRefrence& ref, const Engine::SceneObject& root) {
  Engine::Transform* hand = root.GetTransform().Find("arm/hand");
  Engine::Transform* arm = root.GetTransform().Find("arm");
  // A fatal check in a helper leaves only the helper, and the calling test carries on. It guards
  // the two pointers used below.
  ASSERT_TRUE(hand && arm);
  // The entry for the hand names no component and gives the scene object itself, whereas the one
  // for the arm asks for its Transform and gives that.
  EXPECT_EQ(ref.GetProperty(AnyType(), "hand").get(), hand->GetSceneObject());
  EXPECT_EQ(ref.GetProperty(AnyType(), "arm").get(), arm);
}

}  // namespace

TEST_F(PrefabRefrenceTest, PropertiesPointIntoTheirOwnInstance) {
  // Two instances are compared, each against its own tree, so a reference left pointing into the
  // template or into the other instance would fail.
  const auto first = prefab->Instantiate();
  const auto second = prefab->Instantiate();
  ASSERT_TRUE(first && second);
  auto firstRef = first->GetComponent<PrefabRefrence>();
  auto secondRef = second->GetComponent<PrefabRefrence>();
  ASSERT_TRUE(firstRef && secondRef);
  ExpectPointsInto(*firstRef, *first);
  ExpectPointsInto(*secondRef, *second);

  // Copying a live instance has to redirect the references as well; otherwise the copy would go on
  // pointing into the object it was made from.
  const auto copy = Engine::SceneObject::Instantiate(*first);
  ExpectPointsInto(*copy->GetComponent<PrefabRefrence>(), *copy);

  // A property may also name an asset, which comes back as the loaded sprite and not as something
  // in the tree.
  const auto icon =
      std::dynamic_pointer_cast<Engine::Sprite>(firstRef->GetProperty(AnyType(), "icon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetName(), "coin.sp");
}

TEST_F(PrefabRefrenceTest, LooksUpByNameAloneAndReportsNothingMissing) {
  const auto object = prefab->Instantiate();
  auto ref = object->GetComponent<PrefabRefrence>();
  EXPECT_EQ(ref->GetRefClassName(), "Game.HeroView");
  const auto hand = ref->GetProperty(Engine::SceneObject::StaticType(), "hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(ref->TryGetProperty(AnyType(), "hand"), hand);

  // The number of log lines is taken first so that the failed lookups can be shown to return null
  // without logging.
  const std::size_t lines = app.Log().Lines().size();
  EXPECT_EQ(ref->GetProperty(AnyType(), "leg"), nullptr);
  EXPECT_EQ(ref->TryGetProperty(AnyType(), ""), nullptr);
  EXPECT_EQ(app.Log().Lines().size(), lines);

  std::vector<std::pair<std::string, Engine::Object*>> seen;
  ref->ForEachProperties(
      [&](const std::string& name, const std::shared_ptr<Engine::Object>& value) {
        seen.emplace_back(name, value.get());
      });
  // The walk gives all four entries in the order written, including the second "hand" that a
  // lookup by name does not reach. That last entry holds the instance's root object.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], std::make_pair(std::string("hand"), hand.get()));
  EXPECT_EQ(seen[1].first, "arm");
  EXPECT_EQ(seen[2].first, "icon");
  EXPECT_EQ(seen[3],
            std::make_pair(std::string("hand"), static_cast<Engine::Object*>(object.get())));
}

TEST_F(PrefabRefrenceTest, AnEmptyComponentHasNoClassNameAndNoProperties) {
  auto ref = Engine::SceneObject::Create("plain")->AddComponent<PrefabRefrence>();
  // A component that was never filled in reports no class name at all, as opposed to an empty one.
  EXPECT_EQ(ref->GetRefClassName(), std::nullopt);
  EXPECT_EQ(ref->GetProperty(AnyType(), "hand"), nullptr);
  int calls = 0;
  ref->ForEachProperties(
      [&](const std::string&, const std::shared_ptr<Engine::Object>&) { ++calls; });
  EXPECT_EQ(calls, 0);
}
