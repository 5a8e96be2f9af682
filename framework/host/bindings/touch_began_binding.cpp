/*
 * Lets scripts read where a touch began; the native position is wrapped in a new Vector2 on each
 * read.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector2.h"
#include "framework/input/touch_began.h"

namespace Framework::HostBindings {

void BindTouchBegan(Bindings& bindings) {
  using Event = ScreenInputHandler::Event::TouchBegan;
  bindings.Class<Event>().Property("Position",
                                   [](const Event& e) { return Vector2(e.Position()); });
}

}  // namespace Framework::HostBindings
