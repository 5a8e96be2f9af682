#include "framework/host/script_callback.h"
#include "game/bindings/binding_list.h"
#include "game/ui/rankings_game_infinity.h"

namespace Game::Bindings {

void BindRankingsGameInfinity(Bindings& bindings) {
  using List = RankingsGameInfinity;
  bindings.Class<List>()
      .Method("Init", [](List& self, std::int32_t itemcount) { self.Init(itemcount); }, {"itemcount"})
      .Method("SetItemCount", [](List& self, std::int32_t itemcount) { self.SetItemCount(itemcount); },
              {"itemcount"})
      .Method("Refresh", [](List& self) { self.Refresh(); })
      .Method("ScrollToItem", [](List& self, std::int32_t itemIndex) { self.ScrollToItem(itemIndex); },
              {"itemIndex"})
      .Property(
          "initDisplayCount", [](const List& self) { return self.initDisplayCount; },
          [](List& self, std::int32_t count) { self.initDisplayCount = count; })
      .Property(
          "updatecallback(index, item)", [](const List& self) { return self.updatecallback; },
          [](List& self, List::ItemCallback callback) {
            self.updatecallback = Framework::ScriptCallback::Guard(
                std::move(callback), "RankingsGameInfinity.updatecallback");
          })
      .Property("infinity", [](const List& self) { return self.infinity; });
}

}  // namespace Game::Bindings
