/*
 * Keeps the vectors of components and the indices into them in step. A component's Places record
 * says where it stands in each list and in the start queue, so adding can detect a duplicate and
 * removal needs no search. GoLive and AddToFrameLists enter a component, Leave nulls its entries
 * and frees its record, and Squeeze closes the gaps before a pass. Code that moves an entry must
 * also rewrite its index.
 */
#include "engine/scene/detail/component_lists.h"

#include <cassert>

namespace Engine {

namespace {

// Indexed by List, so the order must match that enum.
constexpr std::uint8_t kListHooks[ComponentLists::kListCount] = {kHookUpdate, kHookFixedUpdate,
                                                                 kHookLateUpdate, kHookApplication};

}  // namespace

// The reference points into mPlaces and can dangle once another component is given a new record.
ComponentLists::Places& ComponentLists::PlacesOf(Component& component) {
  if (component.mListEntry < 0) {
    if (mFreePlaces.empty()) {
      component.mListEntry = static_cast<std::int32_t>(mPlaces.size());
      mPlaces.emplace_back();
    } else {
      component.mListEntry = mFreePlaces.back();
      mFreePlaces.pop_back();
    }
    // Leave does not reset startSlot, so a recycled record has to be cleared here.
    mPlaces[static_cast<std::size_t>(component.mListEntry)] = Places{{-1, -1, -1, -1}, -1};
  }
  return mPlaces[static_cast<std::size_t>(component.mListEntry)];
}

void ComponentLists::GoLive(Component& component) {
  if (component.mDestroyPending) return;
  if (component.mStarted) {
    AddToFrameLists(component);
  } else if (Places& places = PlacesOf(component); places.startSlot < 0) {
    places.startSlot = static_cast<std::int32_t>(mStartQueue.size());
    mStartQueue.push_back(&component);
  }
  // Application notifications do not wait for Start, unlike the update hooks.
  if (component.mHooks & kHookApplication) Add(kApplication, component);
}

void ComponentLists::Leave(Component& component) {
  if (component.mListEntry < 0) return;
  Places& places = mPlaces[static_cast<std::size_t>(component.mListEntry)];
  if (places.startSlot >= 0) mStartQueue[static_cast<std::size_t>(places.startSlot)] = nullptr;
  for (std::size_t list = 0; list < kListCount; ++list) Remove(static_cast<List>(list), component);
  mFreePlaces.push_back(component.mListEntry);
  component.mListEntry = -1;
}

void ComponentLists::AddToFrameLists(Component& component) {
  // Start may itself have disabled or destroyed the component, so its state is checked again.
  if (component.mDestroyPending || !component.mLive) return;
  for (std::size_t list = kUpdate; list <= kLateUpdate; ++list) {
    if (component.mHooks & kListHooks[list]) Add(static_cast<List>(list), component);
  }
}

Component* ComponentLists::NextToStart() {
  while (mStartCursor < mStartQueue.size()) {
    Component* next = mStartQueue[mStartCursor++];
    if (next) {
      // Once taken, the component must forget its queue index, or a later Leave would write to a
      // slot that is no longer its own.
      PlacesOf(*next).startSlot = -1;
      return next;
    }
  }
  return nullptr;
}

void ComponentLists::Add(List list, Component& component) {
  std::int32_t& slot = PlacesOf(component).slots[list];
  if (slot >= 0) return;
  slot = static_cast<std::int32_t>(mLists[list].size());
  mLists[list].push_back(&component);
}

void ComponentLists::Remove(List list, Component& component) {
  std::int32_t& slot = mPlaces[static_cast<std::size_t>(component.mListEntry)].slots[list];
  if (slot < 0) return;
  assert(mLists[list][static_cast<std::size_t>(slot)] == &component);
  mLists[list][static_cast<std::size_t>(slot)] = nullptr;
  slot = -1;
  mHoles[list] = true;
}

void ComponentLists::Squeeze(List list) {
  // While a pass runs on this list, even an outer one, moving entries would make it skip some; the
  // holes stay flagged for a later call.
  if (!mHoles[list] || mRunning[list] > 0) return;
  std::vector<Component*>& entries = mLists[list];
  std::size_t kept = 0;
  for (Component* component : entries) {
    if (!component) continue;
    // With A, null, B the slot of B changes from 2 to 1, in the record as well as in the vector.
    mPlaces[static_cast<std::size_t>(component->mListEntry)].slots[list] =
        static_cast<std::int32_t>(kept);
    entries[kept++] = component;
  }
  entries.resize(kept);
  mHoles[list] = false;
}

}  // namespace Engine
