#include <memory>

#include "framework/host/vector3.h"
#include "game/bindings/binding_list.h"
#include "game/navigation/navigator.h"

namespace Game::Bindings {

void BindNavigator(Bindings& bindings) {
  bindings.Class<WayPointData>().Property("MapName", [](const WayPointData& self) {
    return self.MapName;
  });
  bindings.Class<Navigator>()
      .StaticMethod("Init", [](std::shared_ptr<WayPointData> data) {
        return Navigator::Init(std::move(data));
      }, {"data"})
      .StaticMethod("Destroy", &Navigator::Destroy)
      .StaticMethod("GetWayPointPos",
                    [](std::int32_t id) { return Framework::Vector3(Navigator::GetWayPointPos(id)); },
                    {"id"});
}

}  // namespace Game::Bindings
