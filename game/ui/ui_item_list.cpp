/*
 * Names Items as a field and passes its entries through the clone map when references are
 * remapped.
 */
#include "game/ui/ui_item_list.h"

#include "engine/assets/field_registry.h"
#include "engine/scene/clone_map.h"

ENGINE_REGISTER(Game::UIItemList, "Game.UIItemList", Game, .Base<Engine::Component>())
ENGINE_FIELDS(Game::UIItemList)

namespace Game {

void UIItemList::RemapReferences(const Engine::CloneMap& map) {
  // The default copy shares the source's object pointers, so each entry is remapped.
  for (auto& item : Items) map.Remap(item);
}

void UIItemList::Fields(Engine::RecordFields<UIItemList>& fields) {
  fields.Field("Items", &UIItemList::Items);
}

}  // namespace Game
