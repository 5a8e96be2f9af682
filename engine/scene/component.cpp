/*
 * Passes a component's enabling, destruction and routines on to the scene manager reached through
 * its scene object. With no scene object, destroying or stopping does nothing, SetEnabled only
 * stores the flag and StartRoutine refuses with a warning. Once mDestroyed is set, further destroy
 * calls do nothing.
 */
#include "engine/scene/component.h"

#include "engine/core/console.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(Engine::Component, "Engine.Component", Engine, .Base<Engine::Object>())

namespace Engine {

Transform* Component::GetTransform() const {
  return mSceneObject ? &mSceneObject->GetTransform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
  if (mEnabled == enabled) return;
  mEnabled = enabled;
  if (!mSceneObject || mDestroyed) return;
  SceneManager& manager = mSceneObject->GetSceneManager();
  SceneManager::CallScope scope(manager);
  manager.Refresh(*this);
}

void Component::Destroy() {
  if (mSceneObject && !mDestroyed) mSceneObject->GetSceneManager().RequestDestroy(*this);
}

void Component::DestroyImmediate() {
  if (mSceneObject && !mDestroyed) mSceneObject->GetSceneManager().DestroyNow(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Awake may start routines: the object is active and the component enabled, not yet live.
  const bool canRun = mSceneObject && mEnabled && !mDestroyed && !mDestroyPending &&
                      mSceneObject->IsActiveInHierarchy();
  if (!canRun) {
    Console::LogWarning("StartRoutine on " + GetType().FullName() +
                        ": the component is not active and enabled");
    // The routine parameter is destroyed on return; as a routine starts suspended, none of its
    // body has run.
    return {};
  }
  // Passing this component as the owner is what lets StopAllRoutines find the routine through
  // StopOwnedBy.
  return mSceneObject->GetSceneManager().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& routine) {
  if (mSceneObject) mSceneObject->GetSceneManager().Routines().Stop(routine);
}

void Component::StopAllRoutines() {
  if (mSceneObject) mSceneObject->GetSceneManager().Routines().StopOwnedBy(this);
}

}  // namespace Engine
