#include <vector>

#include "framework/host/vector2.h"
#include "game/bindings/binding_list.h"
#include "game/ui/scroll_rect_base.h"

namespace Game::Bindings {

void BindScrollRectBase(Bindings& bindings) {
  using Pager = ScrollRectBase;
  bindings.Class<Pager>()
      .Property("UseDrag", &Pager::UseDrag, &Pager::SetUseDrag)
      .Property("bDragging", &Pager::bDragging, &Pager::SetDragging)
      .Property("bSendFinish", &Pager::bSendFinish, &Pager::SetSendFinish)
      .Property("CurrentPage", &Pager::CurrentPage)
      .Property(
          "UseWhole", [](const Pager& self) { return self.UseWhole; },
          [](Pager& self, bool use) { self.UseWhole = use; })
      .Property("Whole_Count", [](const Pager& self) { return self.Whole_Count; })
      .Method("RemoveAllListeners", &Pager::RemoveAllListeners)
      .Method("SetLocks", [](Pager& self, std::vector<bool> locks) { self.SetLocks(std::move(locks)); },
              {"locks"})
      .Method("GetNextUnlock", &Pager::GetNextUnlock, {"currentindex", "left"})
      .Method("GetPage", &Pager::GetPage)
      .Method("Goto", &Pager::Goto, {"value", "playanimation"})
      .Method("SetPage",
              [](Pager& self, std::int32_t page, bool animate, Engine::Delegate<void()> onFinish) {
                self.SetPage(page, animate, std::move(onFinish));
              },
              {"page", "animate", "onFinish"})
      .Method("UpdateScrollEndPos", &Pager::UpdateScrollEndPos)
      .Property(
          "OnClick", [](const Pager&) { return nullptr; },
          [](Pager& self, Engine::Delegate<void()> callback) { self.OnClick = std::move(callback); })
      .Property(
          "EndDragItem", [](const Pager&) { return nullptr; },
          [](Pager& self, Engine::Delegate<void(std::int32_t)> callback) {
            self.EndDragItem = std::move(callback);
          })
      .Method("SetValueChanged",
              [](Pager& self, Engine::Delegate<void(Framework::Vector2)> callback) {
                if (!callback) {
                  self.ValueChanged = nullptr;
                  return;
                }
                self.ValueChanged = [callback](glm::vec2 position) {
                  callback(Framework::Vector2(position));
                };
              },
              {"callback"});
}

}  // namespace Game::Bindings
