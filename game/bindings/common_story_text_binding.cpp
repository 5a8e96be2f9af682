#include "framework/host/script_callback.h"
#include "game/bindings/binding_list.h"
#include "game/ui/common_story_text.h"

namespace Game::Bindings {

void BindCommonStoryText(Bindings& bindings) {
  using Story = CommonStoryText;
  bindings.Class<Story>()
      .Method("Play", &Story::Play, {"contents"})
      .Method("Show", &Story::Show)
      .Method("Stop", &Story::Stop)
      .Property("IsComplete", &Story::IsComplete)
      .Property(
          "onComplete", [](const Story& self) { return self.onComplete; },
          [](Story& self, Engine::Delegate<void()> callback) {
            self.onComplete = Framework::ScriptCallback::Guard(std::move(callback), "CommonStoryText.onComplete");
          });
}

}  // namespace Game::Bindings
