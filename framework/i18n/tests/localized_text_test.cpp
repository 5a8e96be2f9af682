/*
 * Runs one set of tests over the three localised text components, to show that they treat ids,
 * format arguments, enabling and language changes alike. The fixture starts a World with English
 * and French tables, makes components on new objects and reads the result through the display
 * class each component derives from. An enabled component redraws at once, while a disabled one is
 * marked dirty and catches up when enabled. A last test, outside the fixture, loads the components
 * from a JSON template.
 */
#include "framework/i18n/localized_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "framework/i18n/i18n_manager.h"
#include "framework/i18n/i18n_rich_text.h"
#include "framework/i18n/i18n_rich_text_ui.h"
#include "framework/i18n/i18n_text.h"
#include "framework/testing/i18n_world.h"

using Engine::SceneObject;
using Engine::Value;
using Framework::ELanguage;
using Framework::I18nManager;

namespace {

// Pairs a component with the display class it derives from, which the casts in the fixture rely
// on, and says whether an empty id leaves the shown text alone.
template <class T, class D, bool kKeeps>
struct Kind {
  using Component = T;
  using Display = D;
  static constexpr bool kKeepsTextWithoutId = kKeeps;
};

using Kinds = ::testing::Types<Kind<Framework::I18nText, Engine::Text, true>,
                               Kind<Framework::I18nRichText, Engine::TextMesh, false>,
                               Kind<Framework::I18nRichTextUI, Engine::TextMeshUI, false>>;

template <class K>
class LocalizedTextTest : public ::testing::Test {
 protected:
  using Component = typename K::Component;

  // A component on a new object; its object starts inactive when `active` is false.
  std::shared_ptr<Component> Make(bool active = true) {
    // The active state is set before the component is added, so with `active` false the component
    // joins an object that is already inactive and does not draw yet.
    auto object = SceneObject::Create("label");
    object->SetActive(active);
    objects.push_back(object);
    return object->template AddComponent<Component>();
  }

  // What the host display shows.
  static const std::string& Shown(const Component& component) {
    // Read through the display base, so this is the text drawn and not the string id.
    return static_cast<const typename K::Display&>(component).GetText();
  }
  // The cast picks the display's own SetText, which takes literal text; the component's SetText
  // takes a string id.
  static void ShowLiteral(Component& component, std::string text) {
    static_cast<typename K::Display&>(component).SetText(std::move(text));
  }

  // Declared before the objects, so it is destroyed after them: members go in reverse order.
  Framework::Testing::World world{Framework::Testing::EnglishAndFrench()};
  std::vector<std::shared_ptr<SceneObject>> objects;

  void SetUp() override { world.Start(); }
};

// Every TYPED_TEST below runs once for each Kind in the list.
TYPED_TEST_SUITE(LocalizedTextTest, Kinds);

// Writing the StringId field draws nothing by itself. The first activation looks the id up and
// clears the dirty mark.
TYPED_TEST(LocalizedTextTest, AnIdSetBeforeWakingShowsWhenFirstEnabled) {
  auto text = this->Make(false);
  text->StringId = "UI_ok";
  EXPECT_EQ(this->Shown(*text), "");
  text->GetSceneObject()->SetActive(true);
  EXPECT_EQ(this->Shown(*text), "OK");
  EXPECT_FALSE(text->IsDirty());
}

// While disabled, SetText takes the new id but leaves "OK" on the display. Enabling draws it, and
// "Left {0}" keeps its placeholder because no arguments were given.
TYPED_TEST(LocalizedTextTest, ADisabledComponentRedrawsWhenEnabled) {
  auto text = this->Make();
  text->SetText("UI_ok");
  ASSERT_EQ(this->Shown(*text), "OK");
  text->SetEnabled(false);
  text->SetText("UI_left");
  EXPECT_EQ(this->Shown(*text), "OK");
  EXPECT_TRUE(text->IsDirty());
  text->SetEnabled(true);
  EXPECT_EQ(this->Shown(*text), "Left {0}");
  EXPECT_FALSE(text->IsDirty());
}

// SetTextFormatArgs keeps the id and replaces the arguments. An empty argument list shows the raw
// entry, and so does SetText, which drops the earlier arguments.
TYPED_TEST(LocalizedTextTest, FormatArgumentsFormatTheEntryAndNoneShowItPlain) {
  auto text = this->Make();
  text->SetTextWithFormat("UI_gold", {Value(40)});
  EXPECT_EQ(this->Shown(*text), "Gold: 40");
  text->SetTextFormatArgs({Value("many")});
  EXPECT_EQ(this->Shown(*text), "Gold: many");
  text->SetTextWithFormat("UI_gold", {});
  EXPECT_EQ(this->Shown(*text), "Gold: {0}");
  // Gives the entry an argument again, so that "{0}" after the next call proves SetText discarded
  // it.
  text->SetTextWithFormat("UI_gold", {Value(1)});
  text->SetText("UI_gold");
  EXPECT_EQ(this->Shown(*text), "Gold: {0}");
  text->SetText("UI_missing");
  EXPECT_EQ(this->Shown(*text), "<UI_missing>");
}

TYPED_TEST(LocalizedTextTest, AnEmptyIdKeepsAUiTextButEmptiesATextMesh) {
  auto text = this->Make();
  // Something must be on display first, or keeping and emptying would look the same.
  this->ShowLiteral(*text, "literal");
  text->SetText("");
  EXPECT_EQ(this->Shown(*text), TypeParam::kKeepsTextWithoutId ? "literal" : "");
}

TYPED_TEST(LocalizedTextTest, ALanguageChangeRedrawsEveryLiveComponent) {
  auto shown = this->Make();
  shown->SetTextWithFormat("UI_gold", {Value(3)});
  auto hidden = this->Make();
  hidden->SetText("UI_ok");
  hidden->SetEnabled(false);
  // Copied after the id and the argument 3 are set; the copy has to carry both and follow the
  // language change by itself.
  auto copy = SceneObject::Instantiate(*shown->GetSceneObject());
  this->objects.push_back(copy);
  auto gone = this->Make();
  gone->SetText("UI_ok");
  // The shared pointer keeps the destroyed component readable, and its text must stay as it was
  // before the switch.
  gone->GetSceneObject()->DestroyImmediate();

  I18nManager::SetLanguage(ELanguage::French);
  EXPECT_EQ(this->Shown(*shown), "Or : 3");
  EXPECT_EQ(this->Shown(*copy->template GetComponent<typename TypeParam::Component>()), "Or : 3");
  EXPECT_EQ(this->Shown(*hidden), "OK");
  EXPECT_EQ(this->Shown(*gone), "OK");
  hidden->SetEnabled(true);
  EXPECT_EQ(this->Shown(*hidden), "D'accord");
}

}  // namespace

// The StringId in the JSON is enough for each component to draw on instantiation. The entries with
// a placeholder show it raw, since the template gives no format arguments.
TEST(LocalizedTextTemplateTest, TemplatesCarryTheStringId) {
  Framework::Testing::World world(Framework::Testing::EnglishAndFrench());
  world.Start();
  auto dialog = world.Template(R"({"name": "dialog", "components": [
      {"$type": "Framework.I18nText", "StringId": "UI_ok"}], "children": [
      {"name": "mesh", "components": [{"$type": "Framework.I18nRichText", "StringId": "UI_left"}]},
      {"name": "ui", "components": [{"$type": "Framework.I18nRichTextUI", "StringId": "UI_gold"}]}
  ]})");
  ASSERT_TRUE(dialog);
  auto root = dialog->Instantiate();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetComponent<Framework::I18nText>()->GetText(), "OK");
  EXPECT_EQ(root->GetComponentInChildren<Framework::I18nRichText>()->GetText(), "Left {0}");
  EXPECT_EQ(root->GetComponentInChildren<Framework::I18nRichTextUI>()->GetText(), "Gold: {0}");
  I18nManager::SetLanguage(ELanguage::French);
  EXPECT_EQ(root->GetComponent<Framework::I18nText>()->GetText(), "D'accord");
  // This root is in no fixture list, so it is destroyed here while the World still exists.
  root->DestroyImmediate();
}
