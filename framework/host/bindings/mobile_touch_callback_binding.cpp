#include <utility>

#include "engine/core/delegate.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/script_callback.h"
#include "framework/input/mobile_touch_callback.h"

namespace Framework::HostBindings {

namespace {

using Callback = Engine::Delegate<void()>;

// Reading gives a function that runs every callback of the list; writing makes the given
// function the only one (nil empties the list).
Callback Get(const MobileTouchCallback& self) {
  if (self.CallBack.IsEmpty()) return {};
  MobileTouchCallback::Callback list = self.CallBack;
  return [list] { list.Invoke(); };
}

void Set(MobileTouchCallback& self, Callback callback) {
  self.CallBack.Clear();
  if (callback)
    self.CallBack.Add(ScriptCallback::Guard(std::move(callback), "MobileTouchCallback"));
}

}  // namespace

void BindMobileTouchCallback(Bindings& bindings) {
  bindings.Class<MobileTouchCallback>().Property("CallBack", &Get, &Set);
}

}  // namespace Framework::HostBindings
