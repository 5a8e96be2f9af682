/*
 * Keeps one list of hooks per frame phase and runs them in the order they were added. Add and
 * Remove may be called by a hook in the middle of a pass, so the running list is neither grown nor
 * shrunk until the pass ends. If A removes B and adds D while A, B, C is running, C still runs, B
 * and D do not, and the list becomes A, C, D.
 */
#include "engine/loop/frame_hooks.h"

#include <exception>

#include "engine/core/console.h"

namespace Engine {

namespace {

const char* PhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::AfterDrain: return "AfterDrain";
    case FramePhase::FixedStep: return "FixedStep";
    case FramePhase::Update: return "Update";
    case FramePhase::LateUpdate: return "LateUpdate";
    case FramePhase::EndOfFrame: return "EndOfFrame";
  }
  return "?";
}

// Must be called from inside a catch block: it rethrows the current exception to find out its type
// and message.
void ReportFailure(FramePhase phase, const std::string& name) {
  std::string what;
  try {
    throw;
  } catch (const std::exception& error) {
    what = error.what();
  } catch (...) {
    what = "unknown exception";
  }
  Console::LogError(std::string(PhaseName(phase)) + " hook \"" + name + "\" threw: " + what);
}

}  // namespace

FrameHooks::HookId FrameHooks::Add(FramePhase phase, std::string name, Hook hook) {
  Phase& target = mPhases[static_cast<std::size_t>(phase)];
  // Ids come from one counter shared by the phases, which is why Remove needs no phase.
  const HookId id = mNextId++;
  (target.running ? target.added : target.entries)
      .push_back(Entry{id, std::move(name), std::move(hook)});
  return id;
}

bool FrameHooks::Remove(HookId id) {
  for (Phase& phase : mPhases) {
    for (std::vector<Entry>* list : {&phase.entries, &phase.added}) {
      for (Entry& entry : *list) {
        if (entry.id != id || entry.removed) continue;
        entry.removed = true;  // erased after the pass: the hook may be the one running
        // Outside a pass the marked entry, with whatever its callable holds, stays until the phase
        // runs next; Count already skips it.
        phase.holes = true;
        return true;
      }
    }
  }
  return false;
}

std::size_t FrameHooks::Count(FramePhase phase) const {
  const Phase& target = mPhases[static_cast<std::size_t>(phase)];
  std::size_t count = 0;
  for (const auto* list : {&target.entries, &target.added}) {
    for (const Entry& entry : *list) count += entry.removed ? 0 : 1;
  }
  return count;
}

void FrameHooks::Run(FramePhase phase) {
  Phase& target = mPhases[static_cast<std::size_t>(phase)];
  target.running = true;
  for (Entry& entry : target.entries) {
    if (entry.removed) continue;
    try {
      entry.hook();
    } catch (...) {
      ReportFailure(phase, entry.name);
    }
  }
  target.running = false;
  if (target.holes) {
    std::erase_if(target.entries, [](const Entry& entry) { return entry.removed; });
    target.holes = false;
  }
  if (!target.added.empty()) {
    for (Entry& entry : target.added) {
      // A hook added and removed within the same pass is dropped here without having run.
      if (!entry.removed) target.entries.push_back(std::move(entry));
    }
    target.added.clear();
  }
}

}  // namespace Engine
