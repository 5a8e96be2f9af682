/*
 * Gives scripts the stable progress bar's SetPercent, bound directly because the member needs no
 * adapting.
 */
#include "game/bindings/binding_list.h"
#include "game/ui/stable_progress_bar.h"

namespace Game::Bindings {

void BindStableProgressBar(Bindings& bindings) {
  bindings.Class<StableProgressBar>().Method("SetPercent", &StableProgressBar::SetPercent,
                                             {"percent"});
}

}  // namespace Game::Bindings
