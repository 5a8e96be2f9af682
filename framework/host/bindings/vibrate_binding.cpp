/*
 * Gives scripts one static call, SetVibrator, which takes a time and is bound directly.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/sdk/vibrate.h"

namespace Framework::HostBindings {

void BindVibrate(Bindings& bindings) {
  bindings.Class<Game::Vibrate>().StaticMethod("SetVibrator", &Game::Vibrate::SetVibrator,
                                               {"time"});
}

}  // namespace Framework::HostBindings
