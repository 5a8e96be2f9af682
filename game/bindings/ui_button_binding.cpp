#include <utility>

#include "engine/core/delegate.h"
#include "engine/ui/button.h"
#include "framework/host/script_callback.h"
#include "game/bindings/binding_list.h"
#include "game/ui/ui_button.h"

namespace Game::Bindings {

namespace {

using Callback = Engine::Delegate<void()>;

// Reading gives a function that runs every listener of the click; writing makes the given
// function the only one (nil removes them all). Nothing without a button.
Callback ClickOf(UIButton& self) {
  const auto button = self.CacheButton();
  if (!button || button->OnClick().IsEmpty()) return {};
  return [listeners = button->OnClick()] { listeners.Invoke(); };
}

void SetClick(UIButton& self, Callback callback) {
  const auto button = self.CacheButton();
  if (!button) return;
  button->OnClick().Clear();
  if (callback) button->OnClick().Add(Framework::ScriptCallback::Guard(std::move(callback), "UIButton.onClick"));
}

}  // namespace

void BindUIButton(Bindings& bindings) {
  bindings.Class<UIButton>()
      .Method("Enable", &UIButton::Enable, {"enable"})
      .Property("onClick", &ClickOf, &SetClick);
}

}  // namespace Game::Bindings
