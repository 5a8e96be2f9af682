/*
 * Checks when queued interface work runs within a frame and that repeated requests are merged.
 * Small components attached to elements record the calls they receive, and Frame() advances the
 * engine between the expectations. One test follows a layout rebuild, the other the rebuilding of
 * a text's mesh.
 */
#include "engine/ui/canvas_update_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/ui_fixture.h"
#include "engine/ui/i_layout_controller.h"
#include "engine/ui/i_mesh_modifier.h"

namespace {

class CanvasUpdateTest : public UiFixture::UiTest {
 protected:
  std::shared_ptr<Engine::SceneObject> canvas = MakeCanvas("canvas");
};

class CountingLayout : public Engine::ComponentOf<CountingLayout>,
                       public Engine::ILayoutController {
  ENGINE_OBJECT(CountingLayout)

 public:
  std::vector<std::string> calls;
  void SetLayoutHorizontal() override { calls.push_back("H"); }
  void SetLayoutVertical() override { calls.push_back("V"); }

 protected:
  // Logged in the same list as the layout calls, so that their relative order can be compared.
  void LateUpdate() override { calls.push_back("LateUpdate"); }
};

TEST_F(CanvasUpdateTest, TheLayoutPassRebuildsAMarkedRectangleOnceAfterLateUpdate) {
  auto content = MakeElement(*canvas, "content", {0, 0, 100, 100})->GetRectTransform();
  auto layout = content->GetSceneObject()->AddComponent<CountingLayout>();
  Engine::CanvasUpdateRegistry::RegisterLayoutRebuild(content);
  // The second request for the same rectangle must not lead to a second pair of layout calls.
  Engine::CanvasUpdateRegistry::RegisterLayoutRebuild(content);
  Frame();
  EXPECT_EQ(layout->calls, (std::vector<std::string>{"LateUpdate", "H", "V"}));
  Frame();
  // The second frame adds just its LateUpdate entry to the three from before.
  EXPECT_EQ(layout->calls.size(), 4u);  // not marked again
}

// Halves the alpha of every second quad.
class Fader : public Engine::ComponentOf<Fader>, public Engine::IMeshModifier {
  ENGINE_OBJECT(Fader)

 public:
  int calls = 0;
  void ModifyMesh(std::vector<Engine::UIVertex>& vertices) override {
    ++calls;
    // A quad is four vertices, so this touches vertices 4 to 7, then 12 to 15, and leaves the
    // first quad as a reference.
    for (std::size_t i = 4; i < vertices.size(); i += 8) {
      for (std::size_t v = i; v < i + 4 && v < vertices.size(); ++v) vertices[v].color.a *= 0.5f;
    }
  }
};

TEST_F(CanvasUpdateTest, ATextsMeshIsAQuadPerVisibleCharacterRebuiltAtTheEndOfTheFrame) {
  auto text = MakeElement<Engine::Text>(*canvas, "label", {0, 0, 300, 40});
  auto fader = text->GetSceneObject()->AddComponent<Fader>();
  text->SetText("a b\n\u00e9t");
  EXPECT_TRUE(text->Mesh().empty());
  Frame();
  ASSERT_EQ(text->Mesh().size(), 4u * 4u);
  EXPECT_EQ(fader->calls, 1);
  EXPECT_EQ(text->Mesh()[0].color.a, 1.0f);
  EXPECT_EQ(text->Mesh()[4].color.a, 0.5f);
  EXPECT_LT(text->Mesh()[8].position.y, text->Mesh()[0].position.y);  // the second line
  Frame();
  EXPECT_EQ(fader->calls, 1);  // nothing changed
  text->SetColor({1, 0, 0, 1});
  text->SetText("a b\n\u00e9t");  // the same text
  Frame();
  // The colour change alone calls for this one further rebuild.
  EXPECT_EQ(fader->calls, 2);
  EXPECT_EQ(text->Mesh()[0].color, glm::vec4(1, 0, 0, 1));
}

}  // namespace

ENGINE_REGISTER(CountingLayout, "Test.CountingLayout", Game,
                .Base<Engine::Component>().Implements<Engine::ILayoutController>())
ENGINE_REGISTER(Fader, "Test.Fader", Game,
                .Base<Engine::Component>().Implements<Engine::IMeshModifier>())
