#include "game/bindings/binding_list.h"
#include "game/ui/correct_ui_position.h"

namespace Game::Bindings {

void BindCorrectUIPosition(Bindings& bindings) {
  bindings.Class<CorrectUIPosition>()
      .Method("DoCorrect", &CorrectUIPosition::DoCorrect)
      .Method("DoCorrectAgain", &CorrectUIPosition::DoCorrectAgain);
}

}  // namespace Game::Bindings
