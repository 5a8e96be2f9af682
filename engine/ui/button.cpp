/*
 * Passes a pointer click on to the button's listeners; a click that arrives while the button is
 * inactive, disabled or not interactable is dropped.
 */
#include "engine/ui/button.h"

ENGINE_REGISTER(Engine::Button, "Engine.Button", Engine,
                .Base<Engine::Selectable>().Implements<Engine::IPointerClickHandler>())

namespace Engine {

// mOnClick is missing from the initializer list on purpose of the rule in the header: it is
// default-constructed, hence empty.
Button::Button(const Button& other)
    : ComponentOf<Button, Selectable>(other), IPointerClickHandler(other) {}

void Button::OnPointerClick(const PointerEventData& eventData) {
  (void)eventData;
  if (IsActiveAndEnabled() && IsInteractable()) mOnClick.Invoke();
}

}  // namespace Engine
