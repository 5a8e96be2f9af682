#pragma once
// Internal to the scene manager: which live components get which per-frame hook.
//
// Each hook has a flat vector of raw component pointers, in the order the components went live,
// so that a pass is one tight loop of virtual calls. A live component's places in the vectors
// and in the start queue are kept here in a Places record (found through Component::mListEntry,
// recycled when it leaves), not in the component. Leaving a list clears the entry to null
// instead of moving the others, so
// a pass in progress never sees its vector shift; nulls are squeezed out before the next pass.
// Entries appended during a pass are first called in the next one. Components that went live
// but have not started wait in the start queue, which is drained before the update passes.
// Pointers stay valid while listed: a component leaves every list before it is released.

#include <cstddef>
#include <exception>
#include <vector>

#include "engine/scene/component.h"

namespace Engine {

class ComponentLists {
 public:
  enum List : std::size_t { kUpdate, kFixedUpdate, kLateUpdate, kApplication, kListCount };

  // Into the start queue when it has not started, else into the lists of its hooks.
  void GoLive(Component& component);
  void Leave(Component& component);
  // Into the per-frame lists of its hooks, after its Start.
  void AddToFrameLists(Component& component);

  bool HasStartsWaiting() const { return !mStartQueue.empty(); }
  // Takes the next component waiting for Start, or null when none is left. Components queued
  // while the queue drains are taken in the same drain.
  Component* NextToStart();
  void EndStarts() {
    mStartQueue.clear();
    mStartCursor = 0;
  }

  // Calls `invoke` for each listed component; an exception is handed to `report` with the
  // component that threw, and the pass goes on with the next one.
  template <class Invoke, class Report>
  void Run(List list, Invoke invoke, Report report) {
    Squeeze(list);
    std::vector<Component*>& entries = mLists[list];
    const std::size_t count = entries.size();
    ++mRunning[list];
    std::size_t i = 0;
    while (i < count) {
      Component* current = nullptr;
      try {
        for (; i < count; ++i) {
          current = entries[i];
          if (current) invoke(*current);
        }
      } catch (...) {
        report(*current, std::current_exception());
        ++i;
      }
    }
    --mRunning[list];
  }

 private:
  struct Places {
    std::int32_t slots[kListCount];  // index in each list, -1 when absent
    std::int32_t startSlot;
  };

  Places& PlacesOf(Component& component);
  void Add(List list, Component& component);
  void Remove(List list, Component& component);
  void Squeeze(List list);

  std::vector<Component*> mLists[kListCount];
  bool mHoles[kListCount] = {};
  int mRunning[kListCount] = {};
  std::vector<Component*> mStartQueue;
  std::size_t mStartCursor = 0;
  std::vector<Places> mPlaces;
  std::vector<std::int32_t> mFreePlaces;
};

}  // namespace Engine
