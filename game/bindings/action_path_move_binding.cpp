#include <cstdint>
#include <string>

#include "framework/host/script_callback.h"
#include "game/bindings/binding_list.h"
#include "game/navigation/action_path_move.h"

namespace Game::Bindings {

using Args = ActionPathMove::Args;

void BindActionPathMove(Bindings& bindings) {
  bindings.Class<ActionPathMove>();
  bindings.Class<ActionPathMove::Way>()
      .Property("index", &ActionPathMove::Way::index)
      .Property("Speed", &ActionPathMove::Way::Speed)
      .Property("ActionName", &ActionPathMove::Way::ActionName);
  bindings.Class<Args>()
      .Property("SrcWayPointId", &Args::SrcWayPointId)
      .Property("DstWayPointId", &Args::DstWayPointId)
      .Property("MoveSpeed", &Args::MoveSpeed)
      .Property("AutoRotation", &Args::AutoRotation)
      .Property("RotationSpeed", &Args::RotationSpeed)
      .Property(
          "OnWayPointChanged(previous, current, next)",
          [](const Args& self) { return self.OnWayPointChanged; },
          [](Args& self, decltype(Args::OnWayPointChanged) callback) {
            self.OnWayPointChanged =
                Framework::ScriptCallback::Guard(std::move(callback), "way point changed");
          })
      .Property(
          "BeforMoving(way)", [](const Args& self) { return self.BeforMoving; },
          [](Args& self, decltype(Args::BeforMoving) callback) {
            self.BeforMoving = Framework::ScriptCallback::Guard(std::move(callback), "before moving");
          });
}

}  // namespace Game::Bindings
