// The queue is a list of weak references, searched before each append: a frame marks a handful
// of rectangles, so a scan is cheaper than a set. The pass is a LateUpdate hook on the runtime
// that was current at the first mark; the hook owns a token, so a new runtime (the old one gone
// with its hooks) is noticed and gets its own hook.
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/loop/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/i_layout_controller.h"
#include "engine/ui/i_layout_element.h"
#include "engine/ui/rect_transform.h"

ENGINE_REGISTER(Engine::ILayoutElement, "Engine.ILayoutElement", Engine, .AsInterface())
ENGINE_REGISTER(Engine::ILayoutController, "Engine.ILayoutController", Engine, .AsInterface())

namespace Engine {

namespace {

struct PassState {
  std::vector<std::weak_ptr<RectTransform>> pending;
  std::vector<std::weak_ptr<RectTransform>> running;
  std::weak_ptr<int> hookToken;
};

PassState& State() {
  static PassState sState;
  return sState;
}

void EnsureHook(Runtime& runtime) {
  PassState& state = State();
  if (!state.hookToken.expired()) return;
  auto token = std::make_shared<int>(0);
  state.hookToken = token;
  runtime.AddHook(FramePhase::LateUpdate, "UI layout",
                  [token] { LayoutRebuilder::RebuildPending(); });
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

void LayoutRebuilder::MarkLayoutForRebuild(const std::shared_ptr<RectTransform>& rect) {
  if (!rect) return;
  Runtime* runtime = Runtime::Current();
  if (!runtime) {
    ForceRebuildLayoutImmediate(*rect);
    return;
  }
  EnsureHook(*runtime);
  std::vector<std::weak_ptr<RectTransform>>& pending = State().pending;
  const bool queued = std::any_of(pending.begin(), pending.end(), [&rect](const auto& entry) {
    return entry.lock() == rect;
  });
  if (!queued) pending.push_back(rect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  const SceneObject* object = rect.GetSceneObject();
  if (!object || !object->IsActiveInHierarchy()) return;
  ForEachLive<ILayoutElement>(*object, &ILayoutElement::CalculateLayoutInputHorizontal);
  ForEachLive<ILayoutController>(*object, &ILayoutController::SetLayoutHorizontal);
  ForEachLive<ILayoutElement>(*object, &ILayoutElement::CalculateLayoutInputVertical);
  ForEachLive<ILayoutController>(*object, &ILayoutController::SetLayoutVertical);
}

void LayoutRebuilder::RebuildPending() {
  PassState& state = State();
  // Cleared first too: a controller that threw left the last pass unfinished.
  state.running.clear();
  state.running.swap(state.pending);
  for (const std::weak_ptr<RectTransform>& entry : state.running) {
    if (const std::shared_ptr<RectTransform> rect = entry.lock()) ForceRebuildLayoutImmediate(*rect);
  }
  state.running.clear();
}

}  // namespace Engine
