#include "framework/host/script_callback.h"
#include "game/bindings/binding_list.h"
#include "game/ui/rankings_game_one.h"

namespace Game::Bindings {

void BindRankingsGameOne(Bindings& bindings) {
  bindings.Class<RankingsGameOne>()
      .Method("Refresh", &RankingsGameOne::Refresh,
              {"name", "rank", "revenue", "reward", "isAi", "activeBtn"})
      .Method("RigsterBtn",
              [](RankingsGameOne& self, Engine::Delegate<void()> cb) {
                self.RigsterBtn(Framework::ScriptCallback::Guard(std::move(cb), "RankingsGameOne.RigsterBtn"));
              },
              {"cb"});
}

}  // namespace Game::Bindings
