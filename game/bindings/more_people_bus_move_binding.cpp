#include <cstdint>
#include <optional>
#include <vector>

#include "framework/host/script_callback.h"
#include "framework/host/vector3.h"
#include "game/bindings/binding_list.h"
#include "game/navigation/more_people_bus_move.h"

namespace Game::Bindings {

namespace {

using Bus = MorePeopleBusMove;
using Framework::Vector3;

std::optional<Bus::Route> ToRoute(const std::optional<std::vector<Vector3>>& points) {
  if (!points) return std::nullopt;
  Bus::Route route;
  for (const Vector3& point : *points) route.push_back(point.ToGlm());
  return route;
}

template <Bus::Callback Bus::*Member>
void SetCallback(Bus& self, Bus::Callback callback) {
  self.*Member = Framework::ScriptCallback::Guard(std::move(callback), "bus");
}

}  // namespace

void BindMorePeopleBusMove(Bindings& bindings) {
  bindings.Class<Bus>()
      .Method("Init",
              [](Bus& self, std::optional<std::vector<Vector3>> startWays,
                 std::optional<std::vector<Vector3>> endWays, std::int64_t duration) {
                return self.Init(ToRoute(startWays), ToRoute(endWays), duration);
              },
              {"_startWays", "_endWays", "_duration"})
      .Property("Speed", &Bus::Speed)
      .Property("IsMoving", &Bus::IsMoving)
      .Property("OnWait()", [](const Bus& self) { return self.OnWait; }, &SetCallback<&Bus::OnWait>)
      .Property("OnLeave()", [](const Bus& self) { return self.OnLeave; },
                &SetCallback<&Bus::OnLeave>)
      .Property("onComplete()", [](const Bus& self) { return self.onComplete; },
                &SetCallback<&Bus::onComplete>);
}

}  // namespace Game::Bindings
