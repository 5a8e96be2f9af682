#pragma once
// Internal: the scheduling record of one started routine. The root coroutine owns its nested
// children through the Routine values in its frame; `current` is the innermost one, which is
// what the scheduler resumes. The wait fields describe what `current` suspended on.

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/routine.h"

namespace Engine {

class Component;
class RoutineScheduler;

enum class RoutineWait : std::uint8_t {
  None,
  Frame,
  Seconds,
  SecondsRealtime,
  EndOfFrame,
  Until,
  Routine,
};

struct RoutineTask {
  RoutineScheduler* scheduler = nullptr;
  Routine root;
  std::coroutine_handle<> current;
  const Component* owner = nullptr;
  std::string ownerLabel;  // for error messages

  RoutineWait wait = RoutineWait::None;
  std::uint64_t sinceFrame = 0;
  double until = 0;
  bool (*test)(void*) = nullptr;
  void* testContext = nullptr;
  std::shared_ptr<RoutineTask> awaited;

  bool running = false;
  bool finished = false;
  bool stopRequested = false;
};

}  // namespace Engine
