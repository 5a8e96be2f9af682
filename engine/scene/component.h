#pragma once
// A behaviour attached to a scene object. The scene manager calls its hooks:
//   Awake        once, when the object is first active in the hierarchy (even if disabled);
//   OnEnable     each time it becomes enabled and active in the hierarchy;
//   Start        once, before its first Update (next frame at the latest);
//   FixedUpdate, Update, LateUpdate  while enabled and active;
//   OnDisable    each time it stops being enabled and active, also before it is destroyed;
//   OnDestroy    once, when it is destroyed, if Awake ran;
//   OnApplicationFocus, OnApplicationPause, OnApplicationQuit  while enabled and active.
// Derive from ComponentOf<Derived> (component_of.h), which implements copying and tells the
// loop which hooks the class overrides, so that it only calls those. Components come from
// SceneObject::AddComponent, which places them in pooled memory (component_pool.h).

#include <cstdint>
#include <memory>

#include "engine/core/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/routine_handle.h"

namespace Engine {

class CloneMap;
class SceneManager;
class SceneObject;
class Transform;

// Bits of the hooks that are called from a per-frame list.
enum ComponentHook : std::uint8_t {
  kHookUpdate = 1 << 0,
  kHookFixedUpdate = 1 << 1,
  kHookLateUpdate = 1 << 2,
  kHookApplication = 1 << 3,  // any of the focus, pause and quit notifications
  kHookAll = 0x0f,
};

class Component : public Object {
  ENGINE_OBJECT(Component)

 public:
  // The owning object; null once the component is destroyed.
  SceneObject* GetSceneObject() const { return mSceneObject; }
  Transform* GetTransform() const;

  bool IsEnabled() const { return mEnabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const { return mLive; }
  bool IsDestroyed() const { return mDestroyed; }

  // Destroys at the end of the frame; from now on the component gets no further updates and its
  // routines end.
  void Destroy();
  void DestroyImmediate();

  // Runs the routine up to its first wait and then resumes it over frames. It stops when this
  // component is disabled or destroyed or its object becomes inactive. A component that is not
  // active and enabled cannot start one: the routine is dropped and an empty handle returned.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& routine);
  void StopAllRoutines();

  // A fresh copy with this component's fields; used by SceneObject::Instantiate.
  virtual std::shared_ptr<Component> Clone() const = 0;
  // After a tree is copied, points references to objects of the original tree at their copies.
  virtual void RemapReferences(const CloneMap& map) { (void)map; }
  // The ComponentHook bits of the hooks this class overrides.
  virtual std::uint8_t ImplementedHooks() const { return kHookAll; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool focus) { (void)focus; }
  virtual void OnApplicationPause(bool pause) { (void)pause; }
  virtual void OnApplicationQuit() {}

  Component() = default;
  // Copies the user-visible state only; the copy starts unattached.
  Component(const Component& other) : Object(other), mEnabled(other.mEnabled) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class SceneManager;
  friend class ComponentLists;
  friend class SceneObject;

  // Kept small so that a derived class's first fields share the cache line of the vtable
  // pointer, which is all a frame pass touches besides what the hook itself reads.
  SceneObject* mSceneObject = nullptr;
  std::int32_t mListEntry = -1;  // where the frame lists keep this component's places
  std::uint8_t mHooks = 0;
  bool mEnabled : 1 = true;
  bool mLive : 1 = false;  // OnEnable ran and OnDisable has not yet
  bool mAwoken : 1 = false;
  bool mStarted : 1 = false;
  bool mDestroyPending : 1 = false;
  bool mDestroyed : 1 = false;
};

}  // namespace Engine
