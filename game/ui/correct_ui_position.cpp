/*
 * Sets the anchored position of the object's rect on tall screens, once from Awake and again on
 * request. DoCorrect gives the same result however often it runs, while each DoCorrectAgain adds
 * another shift.
 */
#include "game/ui/correct_ui_position.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/assets/field_registry.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

ENGINE_REGISTER(Game::CorrectUIPosition, "Game.CorrectUIPosition", Game, .Base<Engine::Component>())
ENGINE_FIELDS(Game::CorrectUIPosition)

namespace Game {

namespace {

constexpr std::array<std::string_view, 4> kTallScreenModels = {
    "samsung SM-G977U", "samsung SM-G975F", "samsung SM-G970U", "samsung SM-G8870"};

bool OnTallScreenModel() {
  const std::string& model = Engine::Platform::Current().Facts().deviceModel;
  return std::find(kTallScreenModels.begin(), kTallScreenModels.end(), model) !=
         kTallScreenModels.end();
}

}  // namespace

void CorrectUIPosition::DoCorrect() {
  Place(false);
}

void CorrectUIPosition::DoCorrectAgain() {
  Place(true);
}

void CorrectUIPosition::Place(bool relative) {
  const glm::vec2 screen = Engine::Canvas::ScreenSize();
  const auto rect = GetSceneObject() ? GetSceneObject()->GetComponent<Engine::RectTransform>() : nullptr;
  // Exactly twice as high does not count: 1080 x 2160 is left alone, 1080 x 2280 is corrected.
  if (!rect || screen.y <= 2 * screen.x) return;
  // The 25 units come off in both modes, so on a listed model a relative move with Position at
  // zero still shifts the element left by 25.
  const glm::vec2 target = OnTallScreenModel() ? Position - glm::vec2(kOffset, 0) : Position;
  rect->SetAnchoredPosition(relative ? rect->AnchoredPosition() + target : target);
}

void CorrectUIPosition::Fields(Engine::RecordFields<CorrectUIPosition>& fields) {
  fields.Field("Position", &CorrectUIPosition::Position);
}

}  // namespace Game
