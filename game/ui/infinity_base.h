#pragma once
// The typed front of a recycling grid: binds it to an item component type T and forwards each
// fill as (index, item). Each Init registers its handler with the grid once more.
//
//   list->updatecallback = fill;  // void(int index, std::shared_ptr<T> item)
//   list->Init(10000);

#include <cstdint>
#include <memory>

#include "engine/assets/record_fields.h"
#include "engine/core/delegate.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/ui/infinity_scroll_group.h"

namespace Game {

template <class T>
class InfinityBase : public Engine::Component {
 public:
  using ItemCallback = Engine::Delegate<void(std::int32_t, std::shared_ptr<T>)>;

  std::shared_ptr<InfinityScrollGroup> infinity;
  std::shared_ptr<Engine::SceneObject> copyItem;
  std::int32_t initDisplayCount = 40;
  ItemCallback updatecallback;

  void Init(std::int32_t itemcount) {
    if (!infinity) return;
    infinity->template RegUpdateCallback<T>(ItemCallback::Bind(this, &InfinityBase::UpdateChildCallbak));
    infinity->Init(initDisplayCount, itemcount, copyItem);
  }
  void SetItemCount(std::int32_t itemcount) {
    if (infinity) infinity->SetItemCount(itemcount);
  }
  void Refresh() {
    if (infinity) infinity->RefreshAll();
  }
  void ScrollToItem(std::int32_t itemIndex) {
    if (infinity) infinity->ScrollToItem(itemIndex);
  }
  void UpdateChildCallbak(std::int32_t index, std::shared_ptr<T> item) {
    if (updatecallback) updatecallback(index, std::move(item));
  }

  void RemapReferences(const Engine::CloneMap& map) override {
    map.Remap(infinity);
    map.Remap(copyItem);
  }
  static void Fields(Engine::RecordFields<InfinityBase>& fields) {
    fields.Field("infinity", &InfinityBase::infinity)
        .Field("copyItem", &InfinityBase::copyItem)
        .Field("initDisplayCount", &InfinityBase::initDisplayCount);
  }

 protected:
  InfinityBase() = default;
  // Copies the settings; the copy has no callback.
  InfinityBase(const InfinityBase& other)
      : Engine::Component(other),
        infinity(other.infinity),
        copyItem(other.copyItem),
        initDisplayCount(other.initDisplayCount) {}

  void OnDestroy() override {
    if (!infinity) return;
    const ItemCallback handler = ItemCallback::Bind(this, &InfinityBase::UpdateChildCallbak);
    while (infinity->template UnRegUpdateCallback<T>(handler)) {
    }
  }
};

}  // namespace Game
