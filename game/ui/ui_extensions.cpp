/*
 * Tints an image or switches a component's scene object on and off, ignoring a null pointer.
 */
#include "game/ui/ui_extensions.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "game/ui/ui_button.h"

ENGINE_REGISTER(Game::UIExtensions, "Game.UIExtensions", Game, .AsStatic())

namespace Game {

void UIExtensions::Interactable(const std::shared_ptr<Engine::Image>& image, bool interactable) {
  // White replaces whatever tint the image had; unlike in UIButton, nothing is remembered.
  if (image) image->SetColor(interactable ? glm::vec4(1.0f) : UIButton::sGray);
}

void UIExtensions::SetActive(const std::shared_ptr<Engine::Component>& component, bool active) {
  if (component && component->GetSceneObject()) component->GetSceneObject()->SetActive(active);
}

}  // namespace Game
