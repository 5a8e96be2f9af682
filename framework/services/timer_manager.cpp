// The active timers (mTimers) and the ones created since the last pass (mAddTimers) are vectors
// of entries sorted by id. Ids grow with each creation and every pending timer was created after
// every active one, so creation and activation append and the vectors stay sorted without sorting;
// look-ups are binary searches. Only after the 32-bit ids wrap around does a timer go elsewhere
// than the end. Removal empties an entry and compacts its vector once per pass. The vectors keep
// their capacity, so a steady pass allocates nothing.
//
// Most timers do nothing on most frames: they wait out a delay or an interval of many frames. An
// entry therefore keeps the ticks that passed since its timer was last advanced and how many its
// timer needs before anything happens (Timer::TicksUntilDue); a pass walks the entries, which lie
// side by side, and advances a timer, by all its pending ticks at once, only when they reach that
// count. Advancing by fewer only adds time, so the callbacks come at the same frames with the same
// times as if every timer were advanced every frame. A timer handed out by GetTimer may be changed
// by its holder, so from then on it is advanced every frame.
#include "framework/services/timer_manager.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <utility>
#include <vector>

#include "framework/services/reference_pool.h"
#include "framework/services/tick_manager.h"

ENGINE_REGISTER(Framework::TimerManager, "Framework.TimerManager", Framework, .AsStatic())

namespace Framework {

namespace {

struct Entry {
  std::uint32_t id = 0;
  bool handedOut = false;
  std::int64_t pendingTicks = 0;  // passed since the timer was last advanced
  std::int64_t untilDue = 0;      // pending ticks at which it is advanced next
  std::shared_ptr<Timer> timer;   // null once released, until the vector is compacted
};
using Entries = std::vector<Entry>;

struct State {
  std::uint32_t mNextId = 1;
  Entries mTimers;
  Entries mAddTimers;
  std::vector<std::uint32_t> mRemveTimerIds;  // may name an id twice; the second finds nothing
  bool mAdvancing = false;
};

// Never destroyed: timers still held at exit must not run their callbacks' destructors after
// the services those may use are gone.
State& Timers() {
  static State* sState = new State;
  return *sState;
}

Entries::iterator LowerBound(Entries& entries, std::uint32_t id) {
  return std::lower_bound(entries.begin(), entries.end(), id,
                          [](const Entry& entry, std::uint32_t key) { return entry.id < key; });
}

Entry* Find(Entries& entries, std::uint32_t id) {
  auto found = LowerBound(entries, id);
  return found != entries.end() && found->id == id && found->timer ? &*found : nullptr;
}

bool Holds(State& state, std::uint32_t id) {
  return Find(state.mTimers, id) != nullptr || Find(state.mAddTimers, id) != nullptr;
}

// Skips 0 and, once the count has wrapped around, the ids still held.
std::uint32_t IssueId(State& state) {
  std::uint32_t id = 0;
  do {
    id = state.mNextId++;
  } while (id == 0 || Holds(state, id));
  return id;
}

void ReleaseToPool(Entry& entry) {
  ReferencePool::Release(std::move(entry.timer));
}

void RemoveReleasedTimers(State& state) {
  if (state.mRemveTimerIds.empty()) return;
  bool releasedActive = false;
  bool releasedPending = false;
  // By index: a callback's captured state, destroyed here, may release further timers.
  for (std::size_t i = 0; i < state.mRemveTimerIds.size(); ++i) {
    const std::uint32_t id = state.mRemveTimerIds[i];
    if (Entry* active = Find(state.mTimers, id)) {
      ReleaseToPool(*active);
      releasedActive = true;
    } else if (Entry* pending = Find(state.mAddTimers, id)) {
      ReleaseToPool(*pending);
      releasedPending = true;
    }
  }
  const auto released = [](const Entry& entry) { return entry.timer == nullptr; };
  if (releasedActive) std::erase_if(state.mTimers, released);
  if (releasedPending) std::erase_if(state.mAddTimers, released);
  state.mRemveTimerIds.clear();
}

void ActivateAddedTimers(State& state) {
  if (state.mAddTimers.empty()) return;
  const auto middle = static_cast<Entries::difference_type>(state.mTimers.size());
  state.mTimers.insert(state.mTimers.end(), std::make_move_iterator(state.mAddTimers.begin()),
                       std::make_move_iterator(state.mAddTimers.end()));
  state.mAddTimers.clear();
  if (middle > 0 && state.mTimers[middle - 1].id > state.mTimers[middle].id) {
    std::inplace_merge(state.mTimers.begin(), state.mTimers.begin() + middle, state.mTimers.end(),
                       [](const Entry& a, const Entry& b) { return a.id < b.id; });
  }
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

// Gives the timer its pending ticks. Should a callback throw, the timer is advanced again next
// frame, by that frame's ticks only.
bool Advance(Entry& entry) {
  const std::int64_t ticks = entry.pendingTicks;
  entry.pendingTicks = 0;
  entry.untilDue = 0;
  const bool completed = entry.timer->Advance(ticks);
  if (!entry.handedOut) entry.untilDue = entry.timer->TicksUntilDue();
  return completed;
}

constexpr std::size_t kPrefetchDistance = 32;  // entries

// Pooled timers lie wherever the heap put them, so each due one would stall the pass on memory;
// the scan asks a little ahead for the cache lines that an advance reads, all of them within the
// first 128 bytes of a timer.
void PrefetchIfDue(const Entry& entry, std::int64_t deltaTick) {
  if (entry.pendingTicks + deltaTick < entry.untilDue) return;
  const char* timer = reinterpret_cast<const char*>(entry.timer.get());
  for (std::size_t offset : {0, 64, 127}) __builtin_prefetch(timer + offset);
}

// Callbacks add to mAddTimers and mRemveTimerIds only, never to the vector walked here.
void AdvanceTimers(State& state) {
  AdvanceScope scope(state);
  const std::int64_t deltaTick = TickManager::DeltaTick();
  Entries& timers = state.mTimers;
  const std::size_t count = timers.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kPrefetchDistance < count) PrefetchIfDue(timers[i + kPrefetchDistance], deltaTick);
    Entry& entry = timers[i];
    entry.pendingTicks += deltaTick;
    if (entry.pendingTicks < entry.untilDue) continue;
    if (Advance(entry)) state.mRemveTimerIds.push_back(entry.id);
  }
}

// Taken out first: a callback's captured state, destroyed here, may create timers.
void ReleaseAll(Entries& entries) {
  Entries released;
  released.swap(entries);
  for (Entry& entry : released) {
    if (entry.timer) ReleaseToPool(entry);
  }
}

}  // namespace

void TimerManager::Destroy() {
  State& state = Timers();
  assert(!state.mAdvancing && "TimerManager::Destroy called from a timer callback");
  ReleaseAll(state.mAddTimers);
  ReleaseAll(state.mTimers);
  state.mRemveTimerIds.clear();
}

std::uint32_t TimerManager::CreateTimer(std::int64_t delay, std::int64_t updateInterval,
                                        Timer::UpdateCallback onUpdate, std::int64_t duration,
                                        Timer::CompleteCallback onComplete) {
  State& state = Timers();
  const std::uint32_t id = IssueId(state);
  auto timer = ReferencePool::Acquire<Timer>();
  timer->Init(id, delay, updateInterval, std::move(onUpdate), duration, std::move(onComplete));
  Entry entry;
  entry.id = id;
  entry.timer = std::move(timer);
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
  Entry* entry = Find(Timers().mTimers, id);
  if (entry == nullptr) return nullptr;
  // Ticks are pending only when they were fewer than due, so adding them calls nothing back.
  if (entry->pendingTicks > 0) {
    assert(entry->pendingTicks < entry->untilDue);
    entry->timer->Advance(entry->pendingTicks);
    entry->pendingTicks = 0;
  }
  entry->untilDue = 0;
  entry->handedOut = true;
  return entry->timer;
}

void TimerManager::Update() {
  State& state = Timers();
  assert(!state.mAdvancing && "TimerManager::Update called from a timer callback");
  RemoveReleasedTimers(state);
  ActivateAddedTimers(state);
  AdvanceTimers(state);
}

}  // namespace Framework
