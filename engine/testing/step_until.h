#pragma once
// Test support for anything that steps frames until something has happened: before each frame
// the work in flight on the worker pool and the network thread lands first (Runtime::AwaitWork,
// up to the patience), so a loaded machine cannot make a test run out of frames, and a test
// that waits on a held request still ends once the patience is spent.
//
//   ASSERT_TRUE(Engine::Testing::StepUntil(runtime, [&] { Frame(); }, [&] { return op.Done(); }));

#include <functional>

#include "engine/loop/runtime.h"
#include "engine/testing/patience.h"

namespace Engine::Testing {

// Steps `frame` until `done` holds; false when `maxFrames` pass first. `frame` runs the
// runtime's frame and whatever the test drives beside it.
inline bool StepUntil(Runtime& runtime, const std::function<void()>& frame,
                      const std::function<bool()>& done, int maxFrames = 100) {
  for (int count = 0; count < maxFrames && !done(); ++count) {
    runtime.AwaitWork(kPatience);
    frame();
  }
  return done();
}

}  // namespace Engine::Testing
