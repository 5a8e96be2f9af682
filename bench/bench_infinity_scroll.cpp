// Scrolling a recycled list of 100 000 items against the same list of 100 items: 40 row views
// either way, the content moved 10 units a frame down and back up as a drag would move it, each
// row showing its rank as text. The cost per frame must not grow with the item count, and once
// the views exist a frame allocates nothing.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>

#include "bench/support/allocation_counter.h"
#include "bench/support/peer_compare.h"
#include "engine/loop/runtime.h"
#include "engine/scene/component_of.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/ui/infinity_scroll_group.h"

namespace {

constexpr int kViews = 40;
constexpr float kRowHeight = 100.0f;
constexpr float kStep = 10.0f;       // content units a frame
constexpr int kFramesOneWay = 600;  // 6000 units: the whole of the short list's scroll range

std::shared_ptr<Engine::RectTransform> TopLeft(Engine::SceneObject& object, glm::vec2 size) {
  auto rect = object.AddComponent<Engine::RectTransform>();
  rect->SetAnchorMin({0, 1});
  rect->SetAnchorMax({0, 1});
  rect->SetPivot({0, 1});
  rect->SetSizeDelta(size);
  return rect;
}

class ScrolledList {
 public:
  explicit ScrolledList(int items) {
    auto canvas = Engine::SceneObject::Create("canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto viewport = Engine::SceneObject::Create("viewport", canvas->GetTransform());
    TopLeft(*viewport, {1000, 1000});
    viewport->AddComponent<Engine::Image>();
    mScroll = viewport->AddComponent<Engine::ScrollRect>();
    mScroll->SetHorizontal(false);
    mScroll->SetInertia(false);
    mScroll->SetMovementType(Engine::ScrollMovementType::Unrestricted);
    auto content = Engine::SceneObject::Create("content", viewport->GetTransform());
    mContent = TopLeft(*content, {1000, 1000});
    mScroll->SetContent(mContent);
    auto grid = Engine::SceneObject::Create("grid", content->GetTransform());
    grid->SetActive(false);
    TopLeft(*grid, {1000, 1000});
    auto group = grid->AddComponent<Game::InfinityScrollGroup>();
    group->scrollRect = mScroll;
    group->cellSize = {1000, kRowHeight};
    auto row = Engine::SceneObject::Create("row");
    row->AddComponent<Engine::RectTransform>();
    row->AddComponent<Engine::Text>();
    grid->SetActive(true);
    group->RegUpdateCallback<Engine::Text>([](std::int32_t index, std::shared_ptr<Engine::Text> label) {
      char buffer[16];
      char* end = std::to_chars(buffer, buffer + sizeof(buffer), index + 1).ptr;
      label->SetText(std::string(buffer, end));
    });
    group->Init(kViews, items, row);
  }

  // One frame of the drag: down for kFramesOneWay frames, then back up.
  void Step(Engine::Runtime& runtime) {
    const int phase = mFrame++ % (2 * kFramesOneWay);
    const float direction = phase < kFramesOneWay ? 1.0f : -1.0f;
    glm::vec2 position = mContent->AnchoredPosition();
    position.y += direction * kStep;
    mContent->SetAnchoredPosition(position);
    runtime.Frame(1.0 / 60);
  }

 private:
  std::shared_ptr<Engine::ScrollRect> mScroll;
  std::shared_ptr<Engine::RectTransform> mContent;
  int mFrame = 0;
};

}  // namespace

static void BM_ScrollList(benchmark::State& state) {
  Engine::Runtime runtime(1);
  ScrolledList list(static_cast<int>(state.range(0)));
  // A first sweep down and up makes every view, mesh and queue buffer.
  for (int i = 0; i < 2 * kFramesOneWay; ++i) list.Step(runtime);

  const std::uint64_t allocationsBefore = Bench::AllocationCount();
  for (auto _ : state) list.Step(runtime);
  const std::uint64_t allocations = Bench::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScrollList)->Arg(100000)->Arg(100)->Iterations(6000);

BENCH_PEER_NAMED("BM_ScrollList/100000/iterations:6000", "BM_ScrollList/100/iterations:6000", 1.2);
BENCH_PEER_MAIN()
