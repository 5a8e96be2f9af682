/*
 * Plays a list of key, tap, drag and flick steps into the runtime's input, one step at a time. A
 * frame hook calls Advance, which carries on or releases the step being held, or else tries to
 * begin the next one once it is due. A step with a target looks the object up again in every frame
 * it waits and presses only when the event system would give it the touch. Waiting too long fails
 * the script, and no later step runs.
 */
#include "engine/app/scripted_input.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/console.h"
#include "engine/loop/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Engine {

namespace {

// One finger is enough, because a step is released before the next begins.
constexpr int kFinger = 0;

struct KeyName {
  std::string_view name;
  KeyCode code;
};

constexpr KeyName kKeyNames[] = {
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Delete", KeyCode::Delete},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"Menu", KeyCode::Menu},
};

// Names must match exactly, case included: "Return" is found, "return" is not.
std::optional<KeyCode> KeyCodeOf(std::string_view name) {
  for (const KeyName& key : kKeyNames) {
    if (key.name == name) return key.code;
  }
  return std::nullopt;
}

// Where a tap on the object lands and the caption the player reads there, or why it cannot
// land there yet.
struct TapPoint {
  // Set exactly when `notReady` is empty, so callers test this one field.
  std::optional<glm::vec2> point;
  std::string caption;
  std::string notReady;
};

TapPoint NotReady(std::string why) {
  return {std::nullopt, {}, std::move(why)};
}

// Empty when neither the object nor its children carry a text.
std::string CaptionOf(const SceneObject& object) {
  const std::shared_ptr<Text> text = object.GetComponentInChildren<Text>();
  return text ? text->GetText() : std::string();
}

// An object without a Selectable counts as interactable, so plain graphics can be tapped too.
bool Interactable(const SceneObject& object) {
  const std::shared_ptr<Selectable> control = object.GetComponent<Selectable>();
  return !control || (control->IsActiveAndEnabled() && control->IsInteractable());
}

// Rounded for messages only; the touch itself uses the exact point.
std::string PointText(glm::vec2 point) {
  return "(" + std::to_string(std::lround(point.x)) + ", " + std::to_string(std::lround(point.y)) +
         ")";
}

// Why the object at `path` cannot take a touch at `point` (its centre when none is given) yet,
// or where the touch lands.
TapPoint Locate(const SceneManager& scenes, const std::string& path,
                std::optional<glm::vec2> point = std::nullopt) {
  // The checks run from existence to what covers the object, so the reason given is the first
  // obstacle, and each check may rely on the ones before it.
  const std::shared_ptr<SceneObject> object = scenes.FindObject(path);
  if (!object || object->IsDestroyed()) return NotReady("there is no such object");
  if (!object->IsActiveInHierarchy()) return NotReady("it is not active");
  if (!Interactable(*object)) return NotReady("it is not interactable");
  const Rect rect = RectTransform::FrameOf(*object).ScreenRect();
  if (rect.width <= 0 || rect.height <= 0) return NotReady("it has no area on the screen");
  const EventSystem* events = EventSystem::Current();
  if (!events) return NotReady("there is no event system to take the touch");
  const glm::vec2 at = point.value_or(rect.Center());
  std::vector<RaycastResult> hits;
  events->RaycastAll(at, hits);
  if (hits.empty()) return NotReady("nothing at " + PointText(at) + " takes a touch");
  // The first hit is taken as the topmost one.
  const SceneObject* top = hits.front().graphic->GetSceneObject();
  // A hit on a descendant counts as the object itself, so the label on a button does not block the
  // button.
  if (!top || !top->GetTransform().IsChildOf(object->GetTransform())) {
    return NotReady("\"" + (top ? top->GetName() : std::string("?")) + "\" lies over it");
  }
  return {at, CaptionOf(*object), {}};
}

std::string Describe(const InputStep& step) {
  switch (step.kind) {
    case InputStep::Kind::Tap: return "tap \"" + step.target + "\"";
    case InputStep::Kind::TapAt: return "tap at " + PointText({step.x, step.y});
    case InputStep::Kind::Key: return "key " + step.key;
    case InputStep::Kind::Drag:
    case InputStep::Kind::Flick:
      return std::string(step.kind == InputStep::Kind::Drag ? "drag" : "flick") +
             (step.target.empty() ? "" : " on \"" + step.target + "\"") + " from " +
             PointText({step.x, step.y}) + " to " + PointText({step.toX, step.toY}) + " over " +
             std::to_string(step.frames) + " frames";
  }
  return "step";
}

}  // namespace

// Resolves all key names before anything runs: one unknown name gives null, and no hook is added.
// `error` may be null; the step number in it counts from 0.
std::unique_ptr<ScriptedInput> ScriptedInput::Create(Runtime& runtime, std::vector<InputStep> steps,
                                                     std::string* error) {
  std::vector<Planned> planned;
  planned.reserve(steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // The step is moved out of `steps` here, so what follows must read the planned copy.
    Planned step{std::move(steps[i])};
    if (step.step.kind == InputStep::Kind::Key) {
      const std::optional<KeyCode> code = KeyCodeOf(step.step.key);
      if (!code) {
        if (error) {
          *error = "input step " + std::to_string(i) + ": unknown key '" + step.step.key + "'";
        }
        return nullptr;
      }
      step.key = *code;
    }
    planned.push_back(std::move(step));
  }
  return std::unique_ptr<ScriptedInput>(new ScriptedInput(runtime, std::move(planned)));
}

ScriptedInput::ScriptedInput(Runtime& runtime, std::vector<Planned> steps)
    : mRuntime(runtime), mSteps(std::move(steps)) {
  // The hook holds this object's address, so the destructor has to remove it.
  mHook = mRuntime.AddHook(FramePhase::AfterDrain, "scripted input", [this] { Advance(); });
}

ScriptedInput::~ScriptedInput() {
  mRuntime.RemoveHook(mHook);
}

void ScriptedInput::Advance() {
  if (mStatus != Status::Running) return;
  const std::uint64_t frame = mRuntime.GetTime().FrameCount();
  if (mHeld) {
    if (Continue()) return;
    Release();
    // Keeps a frame boundary between a release and the next press. A tap pressed in frame 10 is
    // released in 11, and the next step begins in 12 at the earliest.
    mEarliestFrame = frame + 1;
  }
  if (mNext == mSteps.size()) {
    mStatus = Status::Finished;
    return;
  }
  const Planned& planned = mSteps[mNext];
  const auto gate = static_cast<std::uint64_t>(planned.step.frame);
  if (frame < mEarliestFrame || frame < gate) return;
  // Set on the first try only, so retries do not restart the count towards `withinFrames`.
  if (mWaitingSince == 0) mWaitingSince = frame;
  Begin(planned, frame);
}

void ScriptedInput::Begin(const Planned& planned, std::uint64_t frame) {
  const InputStep& step = planned.step;
  switch (step.kind) {
    case InputStep::Kind::Key:
      Console::Log("scripted input: " + Describe(step));
      mRuntime.GetInput().QueueKeyDown(planned.key);
      // Held until the next frame's Advance releases it, so down and up never fall in the same
      // frame.
      mHeld = true;
      return;
    case InputStep::Kind::TapAt:
      Console::Log("scripted input: " + Describe(step));
      Press({step.x, step.y});
      return;
    case InputStep::Kind::Drag:
    case InputStep::Kind::Flick: BeginGesture(step, frame); return;
    case InputStep::Kind::Tap: BeginTap(step, frame); return;
  }
}

// Leaves the step pending while the target is not ready, so Advance tries again next frame. The
// current frame counts as a try: waiting since frame 20 with `withinFrames` 5, the last try is in
// frame 24.
void ScriptedInput::BeginTap(const InputStep& step, std::uint64_t frame) {
  const TapPoint tap = Locate(mRuntime.GetSceneManager(), step.target);
  if (tap.point) {
    const std::string caption = tap.caption.empty() ? "" : " \"" + tap.caption + "\"";
    Console::Log("scripted input: " + Describe(step) + caption + " at " + PointText(*tap.point));
    Press(*tap.point);
  } else if (frame - mWaitingSince + 1 >= static_cast<std::uint64_t>(step.withinFrames)) {
    Fail(Describe(step) + ": not ready within " + std::to_string(step.withinFrames) +
         " frames: " + tap.notReady);
  }
}

// The start point is fixed by the step; a target only holds the gesture back until a touch at that
// point would reach it. Without a target it starts as soon as it is due.
void ScriptedInput::BeginGesture(const InputStep& step, std::uint64_t frame) {
  const glm::vec2 from{step.x, step.y};
  if (!step.target.empty()) {
    const TapPoint ready = Locate(mRuntime.GetSceneManager(), step.target, from);
    if (!ready.point) {
      if (frame - mWaitingSince + 1 >= static_cast<std::uint64_t>(step.withinFrames)) {
        Fail(Describe(step) + ": not ready within " + std::to_string(step.withinFrames) +
             " frames: " + ready.notReady);
      }
      return;
    }
  }
  Console::Log("scripted input: " + Describe(step));
  mGestureFrame = 0;
  Press(from);
}

void ScriptedInput::Press(glm::vec2 point) {
  // Remembered because the release must happen where the finger last was.
  mPoint = point;
  mRuntime.GetInput().QueueTouchDown(kFinger, point);
  mHeld = true;
}

// Returns whether the step stays held this frame; keys and taps never do. A flick over 4 frames
// moves to 1/4, 1/2, 3/4 and the end, and is released in the fifth frame while still fresh from
// its last move.
bool ScriptedInput::Continue() {
  const InputStep& step = mSteps[mNext].step;
  const bool drag = step.kind == InputStep::Kind::Drag;
  if (!drag && step.kind != InputStep::Kind::Flick) return false;
  ++mGestureFrame;
  // With zero frames this is false at once, so the division below is never reached and no move is
  // queued.
  if (mGestureFrame <= step.frames) {
    const glm::vec2 from{step.x, step.y};
    const glm::vec2 to{step.toX, step.toY};
    mPoint = from + (to - from) * (static_cast<float>(mGestureFrame) / static_cast<float>(step.frames));
    mRuntime.GetInput().QueueTouchMove(kFinger, mPoint);
    return true;
  }
  // A drag rests at its end for kDragHoldFrames more frames before the release, with no further
  // moves queued.
  return drag && mGestureFrame <= step.frames + kDragHoldFrames;
}

void ScriptedInput::Release() {
  // Must be read before mNext moves on, since mNext still names the held step.
  const Planned& planned = mSteps[mNext];
  if (planned.step.kind == InputStep::Kind::Key) {
    mRuntime.GetInput().QueueKeyUp(planned.key);
  } else {
    mRuntime.GetInput().QueueTouchUp(kFinger, mPoint);
  }
  mHeld = false;
  mWaitingSince = 0;
  ++mNext;
}

// Says what the script is waiting for, or nothing when it has ended, is holding a step or has no
// steps left.
std::string ScriptedInput::Waiting() const {
  if (mStatus != Status::Running || mHeld || mNext == mSteps.size()) return {};
  const InputStep& step = mSteps[mNext].step;
  const std::string what = "scripted input step " + std::to_string(mNext) + ", " + Describe(step);
  if (mWaitingSince == 0) {
    // The later of the two limits that Advance checks.
    const auto due = std::max(mEarliestFrame, static_cast<std::uint64_t>(step.frame));
    return what + ": due at frame " + std::to_string(due);
  }
  const bool gesture = step.kind == InputStep::Kind::Drag || step.kind == InputStep::Kind::Flick;
  const std::optional<glm::vec2> at =
      gesture ? std::optional<glm::vec2>(glm::vec2(step.x, step.y)) : std::nullopt;
  // Only steps with a target get this far, since the others begin in the frame they come due. The
  // lookup is made afresh, so it is empty if the target has become ready since the last try.
  const std::string notReady = Locate(mRuntime.GetSceneManager(), step.target, at).notReady;
  if (notReady.empty()) return {};
  return what + ": not ready since frame " + std::to_string(mWaitingSince) + ": " + notReady;
}

void ScriptedInput::Fail(const std::string& why) {
  // Stops Advance for good. mNext stays on the failed step, and nothing is left held, because a
  // step can fail only before its press.
  mStatus = Status::Failed;
  mFailure = "scripted input step " + std::to_string(mNext) + ", " + why;
  Console::LogError(mFailure);
}

}  // namespace Engine
