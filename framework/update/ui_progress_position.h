#pragma once
// A marker that slides between two local positions as its value goes from 0 to 1: it sits at
// Start when it wakes, and each set of Value moves it along the line, the value clamped to 0..1.

#include <glm/vec2.hpp>

#include "engine/assets/record_fields.h"
#include "engine/scene/component_of.h"

namespace Framework {

class UIProgressPosition : public Engine::ComponentOf<UIProgressPosition> {
  ENGINE_OBJECT(UIProgressPosition)

 public:
  glm::vec2 Start{0.0f};
  glm::vec2 End{0.0f};

  float Value() const { return mValue; }
  void SetValue(float value);

  static void Fields(Engine::RecordFields<UIProgressPosition>& fields);

 protected:
  void Awake() override;

 private:
  void MoveTo(glm::vec2 position);

  float mValue = 0.0f;
};

}  // namespace Framework
