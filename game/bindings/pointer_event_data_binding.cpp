#include "engine/ui/pointer_event_data.h"
#include "framework/host/vector2.h"
#include "game/bindings/binding_list.h"

namespace Game::Bindings {

void BindPointerEventData(Bindings& bindings) {
  using Engine::PointerEventData;
  using Framework::Vector2;
  bindings.Class<PointerEventData>()
      .Property("pointerId", [](const PointerEventData& self) { return self.pointerId; })
      .Property("position", [](const PointerEventData& self) { return Vector2(self.position); })
      .Property("delta", [](const PointerEventData& self) { return Vector2(self.delta); })
      .Property("pressPosition",
                [](const PointerEventData& self) { return Vector2(self.pressPosition); })
      .Property("dragging", [](const PointerEventData& self) { return self.dragging; });
}

}  // namespace Game::Bindings
