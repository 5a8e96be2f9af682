#pragma once
// The open scenes, the objects kept across scene changes, and the component life cycle: the
// runtime owns one and calls its steps each frame (RunStarts, RunFixedUpdate, RunUpdate,
// RunLateUpdate, ProcessDestroys). It starts with one empty scene, "Untitled", which is active.
// While it exists it is the current scene manager, where SceneObject::Create puts new objects.
//
// A hook that throws is logged as an error naming the hook and the component's type, and the
// pass goes on. Objects and components destroyed while hooks run are released only when the
// outermost hook has returned, so a component may destroy itself from any of its hooks.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/detail/component_lists.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene.h"

namespace Engine {

class Component;
class SceneObject;
class Transform;

enum class SceneOpenMode { Single, Additive };

class SceneManager {
 public:
  inline static const std::string kInitialSceneName = "Untitled";
  inline static const std::string kPersistentSceneName = "DontDestroyOnLoad";

  SceneManager();
  // Destroys every object, kept ones included, running their OnDisable and OnDestroy.
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The most recently created scene manager still alive, or null.
  static SceneManager* Current();

  // A new empty scene, which becomes active. Single closes every other open scene first, which
  // destroys their objects; objects kept with DontDestroyOnLoad stay.
  std::shared_ptr<Scene> OpenScene(std::string name, SceneOpenMode mode = SceneOpenMode::Single);
  // Destroys the scene's objects. The last open scene cannot be closed (false, logged); closing
  // the active scene makes the first remaining one active.
  bool CloseScene(Scene& scene);
  Scene& ActiveScene() const { return *mActive; }
  // False for a scene that is closed or not one of the open scenes.
  bool SetActiveScene(Scene& scene);
  // The first open scene of that name, or null.
  std::shared_ptr<Scene> GetScene(std::string_view name) const;
  // Open scenes in opening order; the scene of kept objects is not among them.
  const std::vector<std::shared_ptr<Scene>>& Scenes() const { return mScenes; }
  Scene& PersistentScene() const { return *mPersistent; }

  // An active object by name, searching open scenes in order and then the kept objects, each
  // depth first. A name with "/" is a path from a root ("ui/panel/button"; a leading "/" is
  // allowed); inactive objects on a path are found too.
  std::shared_ptr<SceneObject> FindObject(std::string_view nameOrPath) const;
  std::shared_ptr<SceneObject> FindWithTag(std::string_view tag) const;
  std::vector<std::shared_ptr<SceneObject>> FindObjectsWithTag(std::string_view tag) const;

  RoutineScheduler& Routines() { return mRoutines; }

  // The frame steps. RunStarts calls Start on every component that went live since the last
  // call (and on those that go live meanwhile).
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  // Carries out the destroys requested since the last call, and those requested meanwhile.
  void ProcessDestroys();

  void NotifyApplicationFocus(bool focus);
  void NotifyApplicationPause(bool pause);
  void NotifyApplicationQuit();

 private:
  friend class Component;
  friend class SceneObject;
  friend class Transform;

  // Counts hooks in flight; the last one out releases what was destroyed meanwhile.
  class CallScope {
   public:
    explicit CallScope(SceneManager& manager) : mManager(manager) { ++mManager.mCallDepth; }
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

   private:
    SceneManager& mManager;
  };

  struct PendingDestroy {
    std::shared_ptr<SceneObject> object;
    std::shared_ptr<Component> component;
  };

  std::shared_ptr<SceneObject> NewObject(std::string name);
  std::shared_ptr<Scene> NewScene(std::string name);
  void CloseNow(Scene& scene);

  // Brings a component's hooks in line with its enabled flag and its object's state.
  void Refresh(Component& component);
  void Start(Component& component);
  template <class Hook>
  void Call(Component& component, const char* hookName, Hook hook);
  void ReportFailure(const Component& component, const char* hookName, std::exception_ptr error);
  template <class Invoke>
  void Broadcast(const char* hookName, Invoke invoke);

  void RequestDestroy(SceneObject& object);
  void RequestDestroy(Component& component);
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  void Bury(std::shared_ptr<Object> object) { mGraveyard.push_back(std::move(object)); }
  void ReleaseGraveyard();

  RoutineScheduler mRoutines;
  ComponentLists mLists;
  std::vector<std::shared_ptr<Scene>> mScenes;
  std::shared_ptr<Scene> mPersistent;
  Scene* mActive = nullptr;
  std::vector<PendingDestroy> mPendingDestroys;
  std::vector<std::shared_ptr<Object>> mGraveyard;
  int mCallDepth = 0;
  SceneManager* mPrevious = nullptr;
};

}  // namespace Engine
