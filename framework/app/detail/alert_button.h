#pragma once
// What both alert dialogs do with their buttons. A button reference may be missing from a
// template; such a button is simply absent.

#include <memory>

#include "engine/core/delegate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace Framework::AlertButton {

inline void Connect(const std::shared_ptr<Engine::Button>& button,
                    const Engine::Delegate<void()>& handler) {
  if (button) button->OnClick().Add(handler);
}

inline void Disconnect(const std::shared_ptr<Engine::Button>& button,
                       const Engine::Delegate<void()>& handler) {
  if (button) button->OnClick().RemoveAll(handler);
}

inline void SetVisible(const std::shared_ptr<Engine::Button>& button, bool visible) {
  if (!button) return;
  if (Engine::SceneObject* object = button->GetSceneObject()) object->SetActive(visible);
}

}  // namespace Framework::AlertButton
