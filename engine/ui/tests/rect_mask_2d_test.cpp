/*
 * Checks that RectMask2D cuts off raycasts outside its rectangle, how padding and nested masks
 * narrow that rectangle, and that a prefab can supply the padding. Elements are placed relative to
 * the lower-left corner of their parent, so expected rectangles are sums of the offsets along the
 * hierarchy. The first test asks the fixture's EventSystem, while the padding test reads ClipRect
 * and ClipOf directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/testing/temp_folder.h"
#include "engine/testing/ui_fixture.h"

namespace {

using Engine::Image;
using Engine::Rect;
using Engine::RectMask2D;
using Engine::SceneObject;

class RectMask2DTest : public UiFixture::UiTest {
 protected:
  std::vector<std::string> NamesAt(glm::vec2 point) {
    std::vector<Engine::RaycastResult> hits;
    events->RaycastAll(point, hits);
    std::vector<std::string> names;
    for (const auto& hit : hits) names.push_back(hit.graphic->GetSceneObject()->GetName());
    return names;
  }

  std::shared_ptr<SceneObject> canvas = MakeCanvas("canvas");
  std::shared_ptr<Engine::EventSystem> events = MakeEventSystem();
};

using Names = std::vector<std::string>;

// A viewport of 200 x 100 at (100, 100) with content twice its height, half of it out of view.
TEST_F(RectMask2DTest, PointsOutsideTheMaskReachNothingBelowIt) {
  auto viewport = MakeElement(*canvas, "viewport", {100, 100, 200, 100});
  auto mask = viewport->GetSceneObject()->AddComponent<RectMask2D>();
  MakeElement(*viewport->GetSceneObject(), "content", {0, 0, 200, 200});
  Frame();

  EXPECT_EQ(NamesAt({150, 150}), (Names{"content", "viewport"}));
  EXPECT_EQ(NamesAt({150, 250}), Names{});  // the content's hidden half

  // The content covers y 100..300 and the viewport 100..200, so with the mask off (150, 250) hits
  // the content alone. Deactivating the mask's object takes its child, the content, along.
  mask->SetEnabled(false);
  EXPECT_EQ(NamesAt({150, 250}), Names{"content"});
  mask->SetEnabled(true);
  mask->GetSceneObject()->SetActive(false);
  EXPECT_EQ(NamesAt({150, 250}), Names{});
}

TEST_F(RectMask2DTest, PaddingShrinksTheClipAndNestedMasksOverlap) {
  auto outer = MakeElement(*canvas, "outer", {100, 100, 200, 100});
  auto outerMask = outer->GetSceneObject()->AddComponent<RectMask2D>();
  outerMask->SetPadding({10, 20, 30, 40});  // left, bottom, right, top
  // x is 100 + 10, y 100 + 20, the width 200 - 10 - 30 and the height 100 - 20 - 40.
  EXPECT_EQ(outerMask->ClipRect(), (Rect{110, 120, 160, 40}));

  auto inner = MakeElement(*outer->GetSceneObject(), "inner", {150, 0, 200, 100});
  inner->GetSceneObject()->AddComponent<RectMask2D>();
  auto item = MakeElement(*inner->GetSceneObject(), "item", {0, 0, 10, 10});
  // Inner spans x 250..450 on the screen and the outer clip 110..270, leaving 250..270; the outer
  // clip's y 120..160 lies within inner's 100..200.
  EXPECT_EQ(RectMask2D::ClipOf(*item->GetSceneObject()), (Rect{250, 120, 20, 40}));
  EXPECT_EQ(RectMask2D::ClipOf(*canvas), std::nullopt);

  // Rectangles that do not meet give size 0, not a negative size.
  EXPECT_EQ(RectMask2D::Intersect({0, 0, 10, 10}, {20, 20, 5, 5}).Size(), glm::vec2(0));
  outerMask->SetPadding({0, 0, 300, 0});  // more padding than width: nothing is left
  EXPECT_EQ(outerMask->ClipRect().width, 0.0f);
}

TEST_F(RectMask2DTest, ATemplateGivesThePadding) {
  Engine::Testing::TempFolder dir;
  Engine::BundleWriter writer;
  ASSERT_TRUE(writer
                  .Add("view.prefab", R"({"name": "view", "components": [
                        {"$type": "Engine.RectMask2D", "padding": [1, 2, 3, 4]}]})")
                  .Ok());
  ASSERT_TRUE(writer.WriteTo(dir / "ui.bundle").Ok());
  auto bundle = Engine::AssetBundle::LoadFromFile(dir / "ui.bundle");
  ASSERT_TRUE(bundle);
  auto view = bundle->LoadAsset<Engine::ObjectTemplate>("view.prefab")->Instantiate();
  auto mask = view->GetComponent<RectMask2D>();
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->GetPadding(), glm::vec4(1, 2, 3, 4));
  // The template lists the mask alone, so the RectTransform came with it.
  EXPECT_TRUE(view->GetComponent<Engine::RectTransform>());
  bundle->Unload(true);
}

}  // namespace
