#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector2.h"
#include "framework/input/drag_end.h"

namespace Framework::HostBindings {

void BindDragEnd(Bindings& bindings) {
  using Event = ScreenInputHandler::Event::DragEnd;
  bindings.Class<Event>()
      .Property("Position", [](const Event& e) { return Vector2(e.Position()); })
      .Property("StartPosition", [](const Event& e) { return Vector2(e.StartPosition()); });
}

}  // namespace Framework::HostBindings
