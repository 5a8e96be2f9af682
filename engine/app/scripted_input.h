#pragma once
// Plays the scripted player of a device profile (its "input" steps) into the frame loop as real
// input: a tap is a touch that goes down in one frame and up in the next, so the UI event system
// turns it into a click on whatever lies under it; a key goes down and up the same way. A drag or
// flick goes down at its start, moves evenly to its end over its frames, one move a frame, and
// goes up: a flick on the next frame, a drag after holding still for kDragHoldFrames; one given
// an object ("on") first waits, as a tap does, until that object takes the touch at its start.
// Steps run
// one after another. A tap on an object waits until the object is found by its scene path, is
// active in the hierarchy, is interactable when it is a control, and is uppermost at the centre
// of its rectangle; one that is not ready within its frames ends the script with an error on
// the console.
//
//   auto input = ScriptedInput::Create(runtime, profile->input, &error);
//   ... frames ...
//   if (input->GetStatus() == ScriptedInput::Status::Failed) ...

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/loop/frame_hooks.h"
#include "engine/platform/device_profile.h"

namespace Engine {

class Runtime;

class ScriptedInput {
 public:
  enum class Status : std::uint8_t { Running, Finished, Failed };
  // How long a drag holds still before it lets go, so that it ends slowly.
  static constexpr int kDragHoldFrames = 10;

  // Null, with the problem in *error, when a step names a key that has no key code.
  static std::unique_ptr<ScriptedInput> Create(Runtime& runtime, std::vector<InputStep> steps,
                                               std::string* error = nullptr);
  ~ScriptedInput();
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  Status GetStatus() const { return mStatus; }
  // Why the script failed; empty unless it did.
  const std::string& Failure() const { return mFailure; }
  // What the next step waits for, as "scripted input step 2, tap \"Boot/Alert/Confirm\": not
  // ready since frame 40: it is not active"; empty while no step waits.
  std::string Waiting() const;

 private:
  struct Planned {
    InputStep step;
    KeyCode key = KeyCode::None;
  };

  ScriptedInput(Runtime& runtime, std::vector<Planned> steps);

  // Once per frame, before input is read.
  void Advance();
  // Moves or holds the current gesture; false once it is ready to let go.
  bool Continue();
  void Release();
  void Begin(const Planned& planned, std::uint64_t frame);
  void BeginTap(const InputStep& step, std::uint64_t frame);
  void BeginGesture(const InputStep& step, std::uint64_t frame);
  void Press(glm::vec2 point);
  void Fail(const std::string& why);

  Runtime& mRuntime;
  std::vector<Planned> mSteps;
  FrameHooks::HookId mHook = 0;
  Status mStatus = Status::Running;
  std::string mFailure;
  std::size_t mNext = 0;
  std::uint64_t mEarliestFrame = 0;  // the frame after the previous step ended
  std::uint64_t mWaitingSince = 0;   // the first frame the current step could have run; 0: none
  bool mHeld = false;                // the current step's touch or key is down
  int mGestureFrame = 0;             // frames since the current drag or flick went down
  glm::vec2 mPoint{0.0f};
};

}  // namespace Engine
