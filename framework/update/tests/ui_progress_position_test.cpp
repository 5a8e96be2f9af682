#include "framework/update/ui_progress_position.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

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
