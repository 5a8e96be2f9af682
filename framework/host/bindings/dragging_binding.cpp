#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector2.h"
#include "framework/input/dragging.h"

namespace Framework::HostBindings {

void BindDragging(Bindings& bindings) {
  using Event = ScreenInputHandler::Event::Dragging;
  bindings.Class<Event>()
      .Property("Position", [](const Event& e) { return Vector2(e.Position()); })
      .Property("Delta", [](const Event& e) { return Vector2(e.Delta()); })
      .Property("TotalDela", [](const Event& e) { return Vector2(e.TotalDela()); });
}

}  // namespace Framework::HostBindings
