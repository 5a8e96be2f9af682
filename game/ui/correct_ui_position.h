#pragma once
// Places a UI element at `Position`, 25 units further left on four phone models with a tall
// screen (the device model compared exactly). Nothing moves unless the screen is more than
// twice as high as it is wide.

#include <glm/vec2.hpp>

#include "engine/scene/component_of.h"

namespace Engine {
template <class T>
class RecordFields;
}

namespace Game {

class CorrectUIPosition : public Engine::ComponentOf<CorrectUIPosition> {
  ENGINE_OBJECT(CorrectUIPosition)

 public:
  static constexpr float kOffset = 25.0f;

  glm::vec2 Position{0.0f};

  CorrectUIPosition() = default;
  CorrectUIPosition(const CorrectUIPosition&) = default;

  // Puts the element at the position.
  void DoCorrect();
  // Moves the element by the position instead.
  void DoCorrectAgain();

  static void Fields(Engine::RecordFields<CorrectUIPosition>& fields);

 protected:
  void Awake() override { DoCorrect(); }

 private:
  void Place(bool relative);
};

}  // namespace Game
