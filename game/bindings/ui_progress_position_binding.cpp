/*
 * Gives scripts the progress marker's Value to read and write, through its own accessors.
 */
#include "framework/update/ui_progress_position.h"
#include "game/bindings/binding_list.h"

namespace Game::Bindings {

void BindUIProgressPosition(Bindings& bindings) {
  using Marker = Framework::UIProgressPosition;
  bindings.Class<Marker>().Property("Value", &Marker::Value, &Marker::SetValue);
}

}  // namespace Game::Bindings
