/*
 * Offers two helpers to scripts as static methods, so they are called on the class with the target
 * as first argument.
 */
#include "engine/ui/image.h"
#include "game/bindings/binding_list.h"
#include "game/ui/ui_extensions.h"

namespace Game::Bindings {

void BindUIExtensions(Bindings& bindings) {
  bindings.Class<UIExtensions>()
      .StaticMethod("Interactable", &UIExtensions::Interactable, {"image", "interactable"})
      .StaticMethod("SetActive", &UIExtensions::SetActive, {"component", "active"});
}

}  // namespace Game::Bindings
