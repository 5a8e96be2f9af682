// The queues are lists of weak references, searched before each append: a frame marks a
// handful of rectangles and graphics, so a scan is cheaper than a set. The pass is a LateUpdate
// hook on the runtime that was current at the first mark; the hook owns a token, so a new
// runtime (the old one gone with its hooks) is noticed and gets its own hook.
#include "engine/ui/canvas_update_registry.h"

#include <algorithm>
#include <vector>

#include "engine/loop/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/i_layout_controller.h"
#include "engine/ui/i_layout_element.h"
#include "engine/ui/rect_transform.h"

ENGINE_REGISTER(Engine::ILayoutElement, "Engine.ILayoutElement", Engine, .AsInterface())
ENGINE_REGISTER(Engine::ILayoutController, "Engine.ILayoutController", Engine, .AsInterface())

namespace Engine {

namespace {

template <class T>
struct Queue {
  std::vector<std::weak_ptr<T>> pending;
  std::vector<std::weak_ptr<T>> running;

  void Add(const std::shared_ptr<T>& item) {
    const bool queued = std::any_of(pending.begin(), pending.end(),
                                    [&item](const auto& entry) { return entry.lock() == item; });
    if (!queued) pending.push_back(item);
  }

  template <class F>
  void Drain(F&& work) {
    // Cleared first too: work that threw left the last pass unfinished.
    running.clear();
    running.swap(pending);
    for (const std::weak_ptr<T>& entry : running) {
      if (const std::shared_ptr<T> item = entry.lock()) work(*item);
    }
    running.clear();
  }
};

struct PassState {
  Queue<RectTransform> layouts;
  Queue<Graphic> graphics;
  std::weak_ptr<int> hookToken;
};

PassState& State() {
  static PassState sState;
  return sState;
}

// False without a runtime.
bool EnsureHook() {
  Runtime* runtime = Runtime::Current();
  if (!runtime) return false;
  PassState& state = State();
  if (!state.hookToken.expired()) return true;
  auto token = std::make_shared<int>(0);
  state.hookToken = token;
  runtime->AddHook(FramePhase::LateUpdate, "UI canvas update",
                   [token] { CanvasUpdateRegistry::PerformUpdate(); });
  return true;
}

template <class Interface>
void ForEachLive(const SceneObject& object, void (Interface::*method)()) {
  for (std::size_t i = 0; i < object.Components().size(); ++i) {
    const std::shared_ptr<Component> component = object.Components()[i];
    auto* target = dynamic_cast<Interface*>(component.get());
    if (target && component->IsActiveAndEnabled()) (target->*method)();
  }
}

}  // namespace

void CanvasUpdateRegistry::RegisterLayoutRebuild(const std::shared_ptr<RectTransform>& rect) {
  if (!rect) return;
  if (!EnsureHook()) {
    ForceRebuildLayoutImmediate(*rect);
    return;
  }
  State().layouts.Add(rect);
}

void CanvasUpdateRegistry::RegisterGraphicRebuild(const std::shared_ptr<Graphic>& graphic) {
  if (!graphic) return;
  if (!EnsureHook()) {
    graphic->Rebuild();
    return;
  }
  State().graphics.Add(graphic);
}

void CanvasUpdateRegistry::ForceRebuildLayoutImmediate(RectTransform& rect) {
  const SceneObject* object = rect.GetSceneObject();
  if (!object || !object->IsActiveInHierarchy()) return;
  ForEachLive<ILayoutElement>(*object, &ILayoutElement::CalculateLayoutInputHorizontal);
  ForEachLive<ILayoutController>(*object, &ILayoutController::SetLayoutHorizontal);
  ForEachLive<ILayoutElement>(*object, &ILayoutElement::CalculateLayoutInputVertical);
  ForEachLive<ILayoutController>(*object, &ILayoutController::SetLayoutVertical);
}

void CanvasUpdateRegistry::PerformUpdate() {
  PassState& state = State();
  state.layouts.Drain([](RectTransform& rect) { ForceRebuildLayoutImmediate(rect); });
  state.graphics.Drain([](Graphic& graphic) { graphic.Rebuild(); });
}

}  // namespace Engine
