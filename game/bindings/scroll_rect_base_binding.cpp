/*
 * Exposes the paging view to scripts as a class of properties and methods, converting its
 * callbacks on the way in and out. A callback set by a script first passes through Guard with a
 * label naming its property or method, then is stored in the view, wrapped where the C++ signature
 * differs from the script's. Reading wraps the stored callback the other way round, so scripts
 * deal in Framework.Vector2 and copied pointer data while the view keeps glm::vec2 and references.
 */
#include <vector>

#include "framework/host/vector2.h"
#include "framework/host/script_callback.h"
#include "game/bindings/binding_list.h"
#include "game/ui/scroll_rect_base.h"

namespace Game::Bindings {

namespace {

using PositionCallback = Engine::Delegate<void(Framework::Vector2)>;
using PointerCallback = ScrollRectBase::PointerCallback;

// The drag notifications hand the script a copy of the pointer's data.
using ScriptPointerCallback = Engine::Delegate<void(Engine::PointerEventData)>;

// The field is a template argument, so one getter and one setter serve BeginDrag, Drag and
// EndDrag, and each instance is a plain function that the property list can take.
template <PointerCallback ScrollRectBase::*Field>
ScriptPointerCallback PointerCallbackOf(const ScrollRectBase& self) {
  const PointerCallback& callback = self.*Field;
  // An unset field has to read as an empty delegate; a lambda around it would test as set.
  if (!callback) return {};
  // The lambda holds its own copy, so a function the script has read keeps calling the old
  // callback after the field is replaced.
  return [callback](Engine::PointerEventData data) { callback(data); };
}

template <PointerCallback ScrollRectBase::*Field>
void SetPointerCallback(ScrollRectBase& self, ScriptPointerCallback callback) {
  callback = Framework::ScriptCallback::Guard(std::move(callback), "ScrollRectBase drag");
  // Tested before wrapping, because a lambda around an empty callback would leave the field set
  // and nil could no longer clear it.
  if (!callback) {
    self.*Field = nullptr;
    return;
  }
  self.*Field = [callback](const Engine::PointerEventData& data) { callback(data); };
}

// The script sees normalised positions as Framework.Vector2.
PositionCallback ValueChangedOf(const ScrollRectBase& self) {
  if (!self.ValueChanged) return {};
  return [changed = self.ValueChanged](Framework::Vector2 position) { changed(position.ToGlm()); };
}

void SetValueChanged(ScrollRectBase& self, PositionCallback callback) {
  callback = Framework::ScriptCallback::Guard(std::move(callback), "ScrollRectBase.ValueChanged");
  if (!callback) {
    self.ValueChanged = nullptr;
    return;
  }
  self.ValueChanged = [callback](glm::vec2 position) { callback(Framework::Vector2(position)); };
}

}  // namespace

// In a name such as "EndDragItem(page)" the brackets carry the callback's parameter names for the
// script listing. CurrentPage and Whole_Count are given a getter alone, so they have no setter for
// scripts to use.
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
                self.SetPage(page, animate,
                             Framework::ScriptCallback::Guard(std::move(onFinish), "ScrollRectBase.SetPage"));
              },
              {"page", "animate", "onFinish"})
      .Method("UpdateScrollEndPos", &Pager::UpdateScrollEndPos)
      .Property(
          "OnClick", [](const Pager& self) { return self.OnClick; },
          [](Pager& self, Engine::Delegate<void()> callback) {
            self.OnClick = Framework::ScriptCallback::Guard(std::move(callback), "ScrollRectBase.OnClick");
          })
      .Property(
          "EndDragItem(page)", [](const Pager& self) { return self.EndDragItem; },
          [](Pager& self, Engine::Delegate<void(std::int32_t)> callback) {
            self.EndDragItem =
                Framework::ScriptCallback::Guard(std::move(callback), "ScrollRectBase.EndDragItem");
          })
      .Property("ValueChanged(position)", &ValueChangedOf, &SetValueChanged)
      .Property("BeginDrag(eventData)", &PointerCallbackOf<&Pager::BeginDrag>,
                &SetPointerCallback<&Pager::BeginDrag>)
      .Property("Drag(eventData)", &PointerCallbackOf<&Pager::Drag>,
                &SetPointerCallback<&Pager::Drag>)
      .Property("EndDrag(eventData)", &PointerCallbackOf<&Pager::EndDrag>,
                &SetPointerCallback<&Pager::EndDrag>);
}

}  // namespace Game::Bindings
