#pragma once
// A unit of behaviour that runs on a target over several frames. An ActionManager creates,
// advances and recycles it; callers reach it through an ActionHandle.
//
// Start, Stop and Clear only set request flags (WillStart, WillStop, WillClear), which the
// manager carries out in the action's next pass, stop before clear before start; so callbacks
// may request anything at any time without touching the lists a pass is walking. The
// *Immediate forms act at once, for callers outside a pass (composites starting their parts).
//
// A concrete action makes its Args in its constructor (CreateArgs) and overrides OnUpdate,
// OnDestroy and UpdatePhase, and OnStart, OnStop and OnInit where it needs them.

#include <memory>

#include "engine/core/multicast_delegate.h"
#include "engine/core/object.h"
#include "framework/action/action_args_base.h"
#include "framework/action/e_action_status.h"
#include "framework/action/e_action_update_phase.h"
#include "framework/services/i_reference.h"

namespace Framework {

class ActionManager;

class ActionBase : public Engine::Object, public IReference {
  ENGINE_OBJECT(ActionBase)

 public:
  // Only requests the recycling; the manager does it in the action's next pass.
  void Clear() override { WillClear = true; }
  virtual bool OnStart() { return true; }
  virtual void OnStop() {}
  virtual void OnInit() {}
  virtual void OnDestroy() = 0;
  virtual EActionStatus OnUpdate() = 0;
  virtual EActionUpdatePhase UpdatePhase() const = 0;

  // Binds the action to its manager and target, clears the requests and appends it to the
  // manager's list of its phase.
  void Init(ActionManager* manager, std::shared_ptr<Engine::Object> target, bool autoRelease);

  void Start() { WillStart = true; }
  void Stop() { WillStop = true; }
  // False, starting nothing, when a clear is pending; true otherwise, also when OnStart failed.
  bool StartImmediate();
  void StopImmediate();
  // Drops the target, the completion callbacks and the manager; clears the args.
  void ClearImmediate();
  // One advance: ElapsedTime grows by dt (at least 0.001 s) before OnUpdate runs; a done
  // result calls OnComplete, and requests the recycling when AutoRelease is set.
  EActionStatus Update(float dt) { return Advance(StepOf(dt)); }
  // The step an advance by dt takes.
  static float StepOf(float dt) { return dt > kMinDeltaTime ? dt : kMinDeltaTime; }
  // Update with the step already taken from the frame time, so that a pass works it out once.
  // Inline, since every pass of the manager runs it for every running action.
  EActionStatus Advance(float step) {
    if (Status != EActionStatus::Running) return Status;
    DeltaTime = step;
    ElapsedTime += step;
    const EActionStatus result = OnUpdate();
    if (Status == EActionStatus::Running) Status = result;
    if (Done()) Complete();
    return Status;
  }
  bool HasRequests() const { return WillStop | WillClear | WillStart; }

  template <class T>
  std::shared_ptr<T> GetArgs() const {
    return std::dynamic_pointer_cast<T>(mArgs);
  }
  const std::shared_ptr<ActionArgsBase>& GetArgsBase() const { return mArgs; }
  // The target as a T, or null.
  template <class T>
  T* GetTarget() const {
    return dynamic_cast<T*>(mTarget.get());
  }
  const std::shared_ptr<Engine::Object>& Target() const { return mTarget; }

  bool Running() const { return Status == EActionStatus::Running; }
  bool Success() const { return Status == EActionStatus::Success; }
  bool Failure() const { return Status == EActionStatus::Failure; }
  bool Done() const { return Success() || Failure(); }

  // The fields a pass reads come first, so that they share a cache line with the vtable
  // pointer; the rest of the base fills the next line with the concrete action's agent.
  EActionStatus Status = EActionStatus::None;
  float ElapsedTime = 0.0f;
  float DeltaTime = 0.0f;
  bool AutoRelease = false;
  bool WillClear = false;
  bool WillStop = false;
  bool WillStart = false;
  // Internal to the framework; handles add to it.
  Engine::MulticastDelegate<void()> OnComplete;

 protected:
  ActionBase() = default;
  ActionBase(const ActionBase&) = delete;
  ActionBase& operator=(const ActionBase&) = delete;

  // Makes the args record once, in the concrete action's constructor.
  template <class T>
  T& CreateArgs() {
    auto args = std::make_shared<T>();
    T& typed = *args;
    mArgs = std::move(args);
    return typed;
  }
  // The args made by CreateArgs<T>, for the concrete action itself.
  template <class T>
  T& ArgsAs() const {
    return static_cast<T&>(*mArgs);
  }

  // The status from OnStart: ElapsedTime 0, Running or Failure, start and stop requests gone.
  void Begin();
  // The completion callbacks, then the recycling request of an auto-released action.
  void Complete();

  static constexpr float kMinDeltaTime = 0.001f;

  std::shared_ptr<Engine::Object> mTarget;
  std::shared_ptr<ActionArgsBase> mArgs;
  ActionManager* mManager = nullptr;
};

}  // namespace Framework
