#pragma once
// Ordered lists of callables that other modules run inside the frame, one list per phase. A hook
// added during its own phase's pass first runs in the next pass; one removed during the pass does
// not run again, not even later in the same pass. Running a pass allocates nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class FramePhase : std::uint8_t {
  AfterDrain,  // after the main-thread queue is drained
  FixedStep,   // after the components' FixedUpdate, once per fixed step
  Update,      // after the components' Update
  LateUpdate,  // after the components' LateUpdate
  EndOfFrame,  // after end-of-frame routines and deferred destroys
};

class FrameHooks {
 public:
  using Hook = std::function<void()>;
  using HookId = std::uint64_t;

  // `name` identifies the hook in the error logged when it throws.
  HookId Add(FramePhase phase, std::string name, Hook hook);
  // False when no such hook is registered.
  bool Remove(HookId id);
  std::size_t Count(FramePhase phase) const;

  // A hook that throws is logged as an error with its name and the pass goes on.
  void Run(FramePhase phase);

 private:
  static constexpr std::size_t kPhaseCount = 5;

  struct Entry {
    HookId id;
    std::string name;
    Hook hook;
    bool removed = false;
  };
  struct Phase {
    std::vector<Entry> entries;
    std::vector<Entry> added;  // while the phase runs; a pass must not move the entry it runs
    bool running = false;
    bool holes = false;
  };

  Phase mPhases[kPhaseCount];
  HookId mNextId = 1;
};

}  // namespace Engine
