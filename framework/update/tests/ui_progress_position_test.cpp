/*
 * Checks that a progress marker sits on the straight line from Start to End at the fraction given,
 * through the local position of a plain object and the anchored position of one with a
 * RectTransform. Both tests build the object inactive, switch it on once the ends are set, and
 * expect it at Start before any SetValue.
 */
#include "framework/update/ui_progress_position.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"

namespace {

TEST(UIProgressPositionTest, StartsAtStartAndSlidesAlongTheLineWithTheValueClamped) {
  Engine::SceneManager scenes;
  auto object = Engine::SceneObject::Create("Marker");
  object->SetActive(false);
  object->GetTransform().SetLocalPosition({5.0f, 5.0f, 3.0f});
  auto marker = object->AddComponent<Framework::UIProgressPosition>();
  marker->Start = {-10.0f, 2.0f};
  marker->End = {10.0f, 6.0f};
  object->SetActive(true);
  const Engine::Transform& transform = object->GetTransform();
  EXPECT_EQ(transform.LocalPosition(), glm::vec3(-10.0f, 2.0f, 3.0f));

  // 0.25 gives x = -10 + 0.25 * 20 = -5 and y = 2 + 0.25 * 4 = 3, while z stays 3. Outside 0 to 1
  // the position is clamped, but Value() still returns the number as given.
  const struct {
    float value;
    glm::vec3 position;
  } cases[] = {{0.25f, {-5.0f, 3.0f, 3.0f}},
               {1.0f, {10.0f, 6.0f, 3.0f}},
               {1.5f, {10.0f, 6.0f, 3.0f}},
               {-2.0f, {-10.0f, 2.0f, 3.0f}}};
  for (const auto& [value, position] : cases) {
    marker->SetValue(value);
    EXPECT_EQ(marker->Value(), value);
    EXPECT_EQ(transform.LocalPosition(), position) << value;
  }
}

}  // namespace

namespace {

TEST(UIProgressPositionTest, AUiMarkerMovesByItsAnchoredPosition) {
  Engine::SceneManager scenes;
  auto object = Engine::SceneObject::Create("Marker");
  object->SetActive(false);
  auto rect = object->AddComponent<Engine::RectTransform>();
  auto marker = object->AddComponent<Framework::UIProgressPosition>();
  marker->Start = {-360.0f, 0.0f};
  marker->End = {360.0f, 0.0f};
  object->SetActive(true);
  EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(-360.0f, 0.0f));

  // -360 + 0.75 * 720 = 180.
  marker->SetValue(0.75f);
  EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(180.0f, 0.0f));
}

}  // namespace
