/*
 * Registers the badge component and exposes its one value, the id, as a field called Id.
 */
#include "game/ui/ui_red_point.h"

#include "engine/assets/field_registry.h"

ENGINE_REGISTER(Game::UIRedPoint, "Game.UIRedPoint", Game, .Base<Engine::Component>())
ENGINE_FIELDS(Game::UIRedPoint)

namespace Game {

void UIRedPoint::Fields(Engine::RecordFields<UIRedPoint>& fields) {
  fields.Field("Id", &UIRedPoint::Id);
}

}  // namespace Game
