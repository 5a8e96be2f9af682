#include "game/bindings/binding_list.h"
#include "game/ui/infinity_scroll_group.h"

namespace Game::Bindings {

void BindInfinityScrollGroup(Bindings& bindings) {
  using Group = InfinityScrollGroup;
  bindings.Class<Group>()
      .Method("SetDisplayCount", &Group::SetDisplayCount, {"newCount"})
      .Method("SetItemCount", [](Group& self, std::int32_t count) { self.SetItemCount(count); },
              {"newCount"})
      .Method("RefreshAll", &Group::RefreshAll)
      .Method("ScrollToItem", &Group::ScrollToItem, {"itemIndex"})
      .Property("itemCount", [](const Group& self) { return self.itemCount; })
      .Property("lastRowIndex", &Group::LastRowIndex)
      .Property("displayItemCount", &Group::DisplayItemCount);
}

}  // namespace Game::Bindings
