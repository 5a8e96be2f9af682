// The timers' state lives here, not in their pooled Timer objects, so that a pass reads memory
// side by side instead of one scattered object per timer. The active timers (mTimers) are two
// parallel vectors sorted by id: `slots`, each timer's clock, id and update callback, which every
// pass reads for every timer; and `held`, its completion callback and its pooled Timer, which a
// pass reads only when the timer completes. The timers created since the last pass (mAddTimers)
// are one vector of both, also sorted by id. Ids grow with each creation and every pending timer
// was created after every active one, so creation and activation append and the vectors stay
// sorted; look-ups are binary searches. Only after the 32-bit ids wrap around does a timer go
// elsewhere than the end. Removal gives an entry's Timer back to the pool, which leaves the entry
// empty, and compacts the vectors once per pass. The vectors keep their capacity, so a steady
// pass allocates nothing.
//
// The pooled Timer is the handle that GetTimer hands out: while the manager holds it, its methods
// act on the state kept here (TimerManager::ResetHeld and its neighbours). Only active timers are
// ever handed out.
#include "framework/services/timer_manager.h"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <utility>
#include <vector>

#include "framework/services/reference_pool.h"
#include "framework/services/tick_manager.h"

ENGINE_REGISTER(Framework::TimerManager, "Framework.TimerManager", Framework, .AsStatic())

namespace Framework {

namespace {

// What a pass reads for every timer.
struct Slot {
  Timer::Clock clock;
  std::uint32_t id = 0;
  Timer::UpdateCallback onUpdate;
};

// What it reads only when a timer completes.
struct Held {
  Timer::CompleteCallback onComplete;
  std::shared_ptr<Timer> timer;  // null once released, until the vectors are compacted
};

struct Active {
  std::vector<Slot> slots;
  std::vector<Held> held;
};

struct Pending {
  Slot slot;
  Held held;
};

struct State {
  std::uint32_t mNextId = 1;
  Active mTimers;
  std::vector<Pending> mAddTimers;
  std::vector<std::uint32_t> mRemveTimerIds;  // may name an id twice; the second finds nothing
  bool mAdvancing = false;
};

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Never destroyed: timers still held at exit must not run their callbacks' destructors after
// the services those may use are gone.
State& Timers() {
  static State* sState = new State;
  return *sState;
}

std::size_t IndexOf(const Active& active, std::uint32_t id) {
  auto found = std::lower_bound(active.slots.begin(), active.slots.end(), id,
                                [](const Slot& slot, std::uint32_t key) { return slot.id < key; });
  if (found == active.slots.end() || found->id != id) return kNotFound;
  const auto index = static_cast<std::size_t>(found - active.slots.begin());
  return active.held[index].timer ? index : kNotFound;
}

std::vector<Pending>::iterator LowerBound(std::vector<Pending>& pending, std::uint32_t id) {
  return std::lower_bound(
      pending.begin(), pending.end(), id,
      [](const Pending& entry, std::uint32_t key) { return entry.slot.id < key; });
}

Pending* FindPending(std::vector<Pending>& pending, std::uint32_t id) {
  auto found = LowerBound(pending, id);
  return found != pending.end() && found->slot.id == id && found->held.timer ? &*found : nullptr;
}

bool Holds(State& state, std::uint32_t id) {
  return IndexOf(state.mTimers, id) != kNotFound || FindPending(state.mAddTimers, id) != nullptr;
}

// Skips 0 and, once the count has wrapped around, the ids still held.
std::uint32_t IssueId(State& state) {
  std::uint32_t id = 0;
  do {
    id = state.mNextId++;
  } while (id == 0 || Holds(state, id));
  return id;
}

// Empties the entry first: the callbacks' captured state, destroyed here, may create and release
// timers, and the pool clears the Timer.
void ReleaseToPool(Slot& slot, Held& held) {
  Timer::UpdateCallback onUpdate = std::move(slot.onUpdate);
  Held released = std::move(held);
  ReferencePool::Release(std::move(released.timer));
}

void CompactActive(Active& active) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < active.slots.size(); ++i) {
    if (!active.held[i].timer) continue;
    if (kept != i) {
      active.slots[kept] = std::move(active.slots[i]);
      active.held[kept] = std::move(active.held[i]);
    }
    ++kept;
  }
  active.slots.resize(kept);
  active.held.resize(kept);
}

void RemoveReleasedTimers(State& state) {
  if (state.mRemveTimerIds.empty()) return;
  bool releasedActive = false;
  bool releasedPending = false;
  // By index: a callback's captured state, destroyed here, may release further timers.
  for (std::size_t i = 0; i < state.mRemveTimerIds.size(); ++i) {
    const std::uint32_t id = state.mRemveTimerIds[i];
    if (std::size_t index = IndexOf(state.mTimers, id); index != kNotFound) {
      ReleaseToPool(state.mTimers.slots[index], state.mTimers.held[index]);
      releasedActive = true;
    } else if (Pending* pending = FindPending(state.mAddTimers, id)) {
      ReleaseToPool(pending->slot, pending->held);
      releasedPending = true;
    }
  }
  if (releasedActive) CompactActive(state.mTimers);
  if (releasedPending) {
    std::erase_if(state.mAddTimers, [](const Pending& entry) { return !entry.held.timer; });
  }
  state.mRemveTimerIds.clear();
}

// Only after the ids have wrapped around can a new timer's id be lower than an active one's.
void RestoreIdOrder(Active& active) {
  std::vector<std::size_t> order(active.slots.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&active](std::size_t a, std::size_t b) {
    return active.slots[a].id < active.slots[b].id;
  });
  Active sorted;
  sorted.slots.reserve(order.size());
  sorted.held.reserve(order.size());
  for (std::size_t index : order) {
    sorted.slots.push_back(std::move(active.slots[index]));
    sorted.held.push_back(std::move(active.held[index]));
  }
  active = std::move(sorted);
}

void ActivateAddedTimers(State& state) {
  if (state.mAddTimers.empty()) return;
  Active& active = state.mTimers;
  const bool inOrder =
      active.slots.empty() || active.slots.back().id < state.mAddTimers.front().slot.id;
  for (Pending& pending : state.mAddTimers) {
    active.slots.push_back(std::move(pending.slot));
    active.held.push_back(std::move(pending.held));
  }
  state.mAddTimers.clear();
  if (!inOrder) RestoreIdOrder(active);
}

// Marks the pass, so that misuse from a callback shows; cleared also when a callback throws.
class AdvanceScope {
 public:
  explicit AdvanceScope(State& state) : mState(state) { mState.mAdvancing = true; }
  ~AdvanceScope() { mState.mAdvancing = false; }
  AdvanceScope(const AdvanceScope&) = delete;
  AdvanceScope& operator=(const AdvanceScope&) = delete;

 private:
  State& mState;
};

// Callbacks add to mAddTimers and mRemveTimerIds only, never to the vectors walked here, so the
// references into them stay valid.
void AdvanceTimers(State& state) {
  AdvanceScope scope(state);
  const std::int64_t deltaTick = TickManager::DeltaTick();
  Slot* slots = state.mTimers.slots.data();
  const Held* held = state.mTimers.held.data();
  const std::size_t count = state.mTimers.slots.size();
  for (std::size_t i = 0; i < count; ++i) {
    Slot& slot = slots[i];
    if (slot.clock.Advance(deltaTick, slot.id, slot.onUpdate, held[i].onComplete)) {
      state.mRemveTimerIds.push_back(slot.id);
    }
  }
}

// Taken out first: a callback's captured state, destroyed here, may create timers.
void ReleaseAll(State& state) {
  std::vector<Pending> pending;
  pending.swap(state.mAddTimers);
  for (Pending& entry : pending) {
    if (entry.held.timer) ReleaseToPool(entry.slot, entry.held);
  }
  Active active;
  std::swap(active, state.mTimers);
  for (std::size_t i = 0; i < active.slots.size(); ++i) {
    if (active.held[i].timer) ReleaseToPool(active.slots[i], active.held[i]);
  }
}

// The active entry whose Timer is `timer`, or kNotFound.
std::size_t IndexOfHeld(const Timer& timer) {
  const Active& active = Timers().mTimers;
  const std::size_t index = IndexOf(active, timer.Id);
  return index != kNotFound && active.held[index].timer.get() == &timer ? index : kNotFound;
}

}  // namespace

void TimerManager::Destroy() {
  State& state = Timers();
  assert(!state.mAdvancing && "TimerManager::Destroy called from a timer callback");
  ReleaseAll(state);
  state.mRemveTimerIds.clear();
}

std::uint32_t TimerManager::CreateTimer(std::int64_t delay, std::int64_t updateInterval,
                                        Timer::UpdateCallback onUpdate, std::int64_t duration,
                                        Timer::CompleteCallback onComplete) {
  State& state = Timers();
  const std::uint32_t id = IssueId(state);
  auto timer = ReferencePool::Acquire<Timer>();
  timer->Id = id;
  Pending entry;
  entry.slot.id = id;
  entry.slot.clock.delay = delay;
  entry.slot.clock.updateInterval = updateInterval;
  entry.slot.clock.duration = duration;
  entry.slot.onUpdate = std::move(onUpdate);
  entry.held.onComplete = std::move(onComplete);
  entry.held.timer = std::move(timer);
  state.mAddTimers.insert(LowerBound(state.mAddTimers, id), std::move(entry));
  return id;
}

std::uint32_t TimerManager::DelayTimer(std::int64_t delay, Timer::CompleteCallback onComplete) {
  return CreateTimer(0, 0, nullptr, delay, std::move(onComplete));
}

void TimerManager::ReleaseTimer(std::uint32_t id) {
  State& state = Timers();
  if (Holds(state, id)) state.mRemveTimerIds.push_back(id);
}

std::shared_ptr<Timer> TimerManager::GetTimer(std::uint32_t id) {
  Active& active = Timers().mTimers;
  const std::size_t index = IndexOf(active, id);
  return index == kNotFound ? nullptr : active.held[index].timer;
}

void TimerManager::Update() {
  State& state = Timers();
  assert(!state.mAdvancing && "TimerManager::Update called from a timer callback");
  RemoveReleasedTimers(state);
  ActivateAddedTimers(state);
  AdvanceTimers(state);
}

bool TimerManager::InitHeld(const Timer& timer, const Timer::Clock& clock,
                            Timer::UpdateCallback& onUpdate, Timer::CompleteCallback& onComplete) {
  const std::size_t index = IndexOfHeld(timer);
  if (index == kNotFound) return false;
  Active& active = Timers().mTimers;
  active.slots[index].clock = clock;
  active.slots[index].onUpdate = std::move(onUpdate);
  active.held[index].onComplete = std::move(onComplete);
  return true;
}

bool TimerManager::ResetHeld(const Timer& timer) {
  const std::size_t index = IndexOfHeld(timer);
  if (index == kNotFound) return false;
  Timers().mTimers.slots[index].clock.Reset();
  return true;
}

bool TimerManager::UpdateHeld(const Timer& timer, bool& completed) {
  const std::size_t index = IndexOfHeld(timer);
  if (index == kNotFound) return false;
  Active& active = Timers().mTimers;
  Slot& slot = active.slots[index];
  const Held& held = active.held[index];
  completed = slot.clock.Advance(TickManager::DeltaTick(), slot.id, slot.onUpdate, held.onComplete);
  return true;
}

}  // namespace Framework
