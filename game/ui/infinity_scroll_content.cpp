/*
 * Fits the object's rect to the size a scroll group reports. Awake finds the group and subscribes,
 * each onSizeChange call resizes one axis, and OnDestroy unsubscribes.
 */
#include "game/ui/infinity_scroll_content.h"

#include "engine/assets/field_registry.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/infinity_scroll_group.h"

ENGINE_REGISTER(Game::InfinityScrollContent, "Game.InfinityScrollContent", Game,
                .Base<Engine::Component>())
ENGINE_FIELDS(Game::InfinityScrollContent)

namespace Game {

namespace {

using SizeCallback = Engine::Delegate<void(float, float)>;

}  // namespace

// The subscription is not copied; the copy makes its own in Awake.
InfinityScrollContent::InfinityScrollContent(const InfinityScrollContent& other)
    : Engine::ComponentOf<InfinityScrollContent>(other), mGroup(other.mGroup) {}

void InfinityScrollContent::Awake() {
  // A group that was already assigned wins; the children are searched only when there is none.
  if (mGroup.expired()) mGroup = GetSceneObject()->GetComponentInChildren<InfinityScrollGroup>(true);
  if (auto group = mGroup.lock()) {
    group->onSizeChange.Add(SizeCallback::Bind(this, &InfinityScrollContent::FitContent));
    // Kept apart from mGroup, so that OnDestroy unsubscribes from the group that was really joined
    // even if mGroup has changed.
    mSubscribed = group;
  }
}

void InfinityScrollContent::OnDestroy() {
  if (auto group = mSubscribed.lock()) {
    group->onSizeChange.RemoveAll(SizeCallback::Bind(this, &InfinityScrollContent::FitContent));
  }
}

void InfinityScrollContent::FitContent(float width, float height) {
  const auto group = mGroup.lock();
  const auto rect = GetSceneObject() ? GetSceneObject()->GetComponent<Engine::RectTransform>() : nullptr;
  if (!group || !rect) return;
  // Only one axis is written: a horizontal sort axis sets the height and leaves the width, any
  // other sets the width and leaves the height.
  if (group->sortAxis == Axis::Horizontal) {
    rect->SetSizeWithCurrentAnchors(1, height);
  } else {
    rect->SetSizeWithCurrentAnchors(0, width);
  }
}

void InfinityScrollContent::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(mGroup);
}

void InfinityScrollContent::Fields(Engine::RecordFields<InfinityScrollContent>& fields) {
  fields.Field("mGroup", &InfinityScrollContent::mGroup);
}

}  // namespace Game
