#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector2.h"
#include "framework/input/drag_began.h"

namespace Framework::HostBindings {

void BindDragBegan(Bindings& bindings) {
  using Event = ScreenInputHandler::Event::DragBegan;
  bindings.Class<Event>()
      .Property("Position", [](const Event& e) { return Vector2(e.Position()); })
      .Property("Direction", [](const Event& e) { return Vector2(e.Direction()); });
}

}  // namespace Framework::HostBindings
