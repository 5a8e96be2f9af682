/*
 * Finds the button beside this component once and holds it weakly, together with the colour its
 * image had at that moment. The click event and the greying both go through CacheButton(), so
 * whichever is used first fixes the colour that Enable(true) restores.
 */
#include "game/ui/ui_button.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

ENGINE_REGISTER(Game::UIButton, "Game.UIButton", Game, .Base<Engine::Component>())

namespace Game {

std::shared_ptr<Engine::Button> UIButton::CacheButton() {
  if (!mCached && GetSceneObject()) {
    const auto button = GetSceneObject()->GetComponent<Engine::Button>();
    mCacheButton = button;
    if (button) {
      // Ends the lookup for good, because reading the colour again after Enable(false) would
      // record sGray as the one to restore.
      mCached = true;
      if (auto image = button->GetTargetGraphic()) mCacheColor = image->GetColor();
    }
  }
  return mCacheButton.lock();
}

Engine::MulticastDelegate<void()>& UIButton::onClick() {
  const auto button = CacheButton();
  if (!button) throw std::logic_error("UIButton on \"" + GetSceneObject()->GetName() + "\" has no button");
  return button->OnClick();
}

void UIButton::Enable(bool enable) {
  const auto button = CacheButton();
  if (!button) return;
  if (auto image = button->GetTargetGraphic()) image->SetColor(enable ? mCacheColor : sGray);
}

}  // namespace Game
