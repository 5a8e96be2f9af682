/*
 * Scripts change the drag threshold and the UI input switch through static methods; HasOpenUIInput
 * is a static property registered without a setter.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/input/screen_input_handler.h"

namespace Framework::HostBindings {

void BindScreenInputHandler(Bindings& bindings) {
  bindings.Class<ScreenInputHandler>()
      .StaticMethod("SetDragThreshold", &ScreenInputHandler::SetDragThreshold, {"f"})
      .StaticMethod("SetOpenUIInput", &ScreenInputHandler::SetOpenUIInput, {"isOpen"})
      .StaticProperty("HasOpenUIInput", &ScreenInputHandler::HasOpenUIInput);
}

}  // namespace Framework::HostBindings
