/*
 * Turns changes of scene, activity and lifetime into component hooks. Refresh compares what a
 * component should be with what it was last told and runs Awake, OnEnable or OnDisable to close
 * the gap; Start and the frame passes then work from the component lists it feeds. Destroying is
 * either queued for ProcessDestroys or done at once by DestroyNow, which both paths and the
 * closing of scenes end in. Destroyed things go to a graveyard that is emptied when the outermost
 * CallScope ends, so code that runs hooks must hold a scope for as long as it still uses the
 * objects involved.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>

#include "engine/core/console.h"
#include "engine/core/exception_text.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

// Alive managers in creation order; the last one is current.
std::vector<SceneManager*>& Managers() {
  static std::vector<SceneManager*> sManagers;
  return sManagers;
}

// Depth first, parents before children; stops when `visit` returns true.
bool VisitTree(SceneObject& object, const std::function<bool(SceneObject&)>& visit) {
  // The true result is passed up through each level of the recursion, so one hit ends the whole
  // walk.
  if (visit(object)) return true;
  const Transform& transform = object.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    if (VisitTree(*transform.GetChild(i)->GetSceneObject(), visit)) return true;
  }
  return false;
}

// The pointers keep the tree alive while hooks run, and the parent-first order makes
// `tree.front()` the root itself, which DestroyNow relies on.
void Collect(SceneObject& root, std::vector<std::shared_ptr<SceneObject>>& tree) {
  VisitTree(root, [&tree](SceneObject& object) {
    tree.push_back(std::static_pointer_cast<SceneObject>(object.shared_from_this()));
    return false;
  });
}

std::shared_ptr<SceneObject> Share(SceneObject& object) {
  return std::static_pointer_cast<SceneObject>(object.shared_from_this());
}

}  // namespace

SceneManager::CallScope::~CallScope() {
  // Only the outermost scope gets the depth to 0. If a hook at depth 1 destroys an object, the
  // inner scopes go 2 to 1 and release nothing; the object goes when the outer one ends.
  if (--mManager.mCallDepth == 0 && !mManager.mGraveyard.empty()) mManager.ReleaseGraveyard();
}

SceneManager::SceneManager() {
  // The persistent scene is kept out of mScenes, so CloseScene, SetActiveScene and GetScene do not
  // find it.
  mPersistent = NewScene(kPersistentSceneName);
  mScenes.push_back(NewScene(kInitialSceneName));
  mActive = mScenes.front().get();
  // Registered last, when both scenes exist, because Current() hands the manager to code that
  // needs an active scene.
  Managers().push_back(this);
}

SceneManager::~SceneManager() {
  {
    // This inner block makes the graveyard empty while the manager is still registered and its
    // members are alive.
    CallScope scope(*this);
    mRoutines.StopAll();
    // Checked afresh each round, so a scene that a hook opens during the shutdown is closed as
    // well.
    while (!mScenes.empty()) {
      std::shared_ptr<Scene> scene = mScenes.back();
      // For the last scene CloseNow finds no other to activate and leaves mActive alone, so
      // objects made by its hooks still have a scene to go to and are destroyed in its next round.
      mActive = scene.get();
      CloseNow(*scene);
    }
    mActive = nullptr;
    CloseNow(*mPersistent);
    // The closes above also destroy objects with a request pending, so the queue has nothing left
    // to carry out and only its references are dropped.
    mPendingDestroys.clear();
  }
  std::erase(Managers(), this);
}

SceneManager* SceneManager::Current() {
  // With managers A and then B alive, B is current; once B is destroyed A is current again.
  // Destroying A first leaves B current, since the destructor removes its own entry wherever it
  // stands.
  return Managers().empty() ? nullptr : Managers().back();
}

std::shared_ptr<Scene> SceneManager::OpenScene(std::string name, SceneOpenMode mode) {
  CallScope scope(*this);
  std::shared_ptr<Scene> scene = NewScene(std::move(name));
  mScenes.push_back(scene);
  // Made active before the others close, so that objects created by their OnDisable or OnDestroy
  // land in the new scene and survive.
  mActive = scene.get();
  if (mode == SceneOpenMode::Single) {
    // A copy, because CloseNow erases from mScenes. With A and B open and C new, mScenes is A, B,
    // C and the copy holds A and B.
    std::vector<std::shared_ptr<Scene>> others(mScenes.begin(), mScenes.end() - 1);
    for (const auto& other : others) CloseNow(*other);
  }
  return scene;
}

bool SceneManager::CloseScene(Scene& scene) {
  auto found = std::find_if(mScenes.begin(), mScenes.end(),
                            [&scene](const auto& open) { return open.get() == &scene; });
  if (found == mScenes.end()) {
    Console::LogWarning("CloseScene(\"" + scene.GetName() + "\"): the scene is not open");
    return false;
  }
  if (mScenes.size() == 1) {
    Console::LogWarning("CloseScene(\"" + scene.GetName() + "\"): the last open scene stays open");
    return false;
  }
  CloseNow(scene);
  return true;
}

void SceneManager::CloseNow(Scene& scene) {
  CallScope scope(*this);
  // mScenes may hold the last reference, and the scene is still used after it is erased there.
  std::shared_ptr<Scene> keep = std::static_pointer_cast<Scene>(scene.shared_from_this());
  std::erase(mScenes, keep);
  if (mActive == &scene && !mScenes.empty()) mActive = mScenes.front().get();
  // The roots leave the scene's list all at once, so that each destroy does not search it;
  // hooks that make new roots meanwhile get them destroyed in the next round.
  while (!scene.mRoots.empty()) {
    std::vector<std::shared_ptr<SceneObject>> roots;
    roots.swap(scene.mRoots);
    for (const auto& root : roots) DestroyNow(*root);
  }
  // Set after the roots are gone, so hooks that run during the close still see the scene as
  // loaded.
  scene.mLoaded = false;
}

bool SceneManager::SetActiveScene(Scene& scene) {
  bool open = std::any_of(mScenes.begin(), mScenes.end(),
                          [&scene](const auto& candidate) { return candidate.get() == &scene; });
  if (open) mActive = &scene;
  return open;
}

std::shared_ptr<Scene> SceneManager::GetScene(std::string_view name) const {
  for (const auto& scene : mScenes) {
    if (scene->GetName() == name) return scene;
  }
  return nullptr;
}

std::shared_ptr<SceneObject> SceneManager::FindObject(std::string_view nameOrPath) const {
  std::vector<Scene*> scenes;
  for (const auto& scene : mScenes) scenes.push_back(scene.get());
  scenes.push_back(mPersistent.get());

  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  if (isPath) {
    // "/ui" counts as a path because of its slash; it becomes "ui" with an empty rest and so
    // returns the root, even an inactive one. "ui/panel/button" splits into the root "ui" and the
    // rest "panel/button".
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    const std::size_t cut = nameOrPath.find('/');
    const std::string_view rootName = nameOrPath.substr(0, cut);
    const std::string_view rest = cut == std::string_view::npos ? "" : nameOrPath.substr(cut + 1);
    for (Scene* scene : scenes) {
      for (const auto& root : scene->mRoots) {
        if (root->GetName() != rootName) continue;
        if (rest.empty()) return root;
        // Root names need not be unique: when the rest is not found under this root, the search
        // goes on to the next one of the same name.
        if (Transform* found = root->GetTransform().Find(rest))
          return Share(*found->GetSceneObject());
      }
    }
    return nullptr;
  }

  std::shared_ptr<SceneObject> found;
  for (Scene* scene : scenes) {
    for (const auto& root : scene->mRoots) {
      bool hit = VisitTree(*root, [&](SceneObject& object) {
        if (!object.IsActiveInHierarchy() || object.GetName() != nameOrPath) return false;
        found = Share(object);
        return true;
      });
      if (hit) return found;
    }
  }
  return nullptr;
}

std::shared_ptr<SceneObject> SceneManager::FindWithTag(std::string_view tag) const {
  std::vector<std::shared_ptr<SceneObject>> all = FindObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<std::shared_ptr<SceneObject>> SceneManager::FindObjectsWithTag(
    std::string_view tag) const {
  std::vector<std::shared_ptr<SceneObject>> found;
  auto visit = [&](SceneObject& object) {
    // Returning false even after a match keeps the walk going, so that all matches are collected.
    if (object.IsActiveInHierarchy() && object.CompareTag(tag)) found.push_back(Share(object));
    return false;
  };
  for (const auto& scene : mScenes) {
    for (const auto& root : scene->mRoots) VisitTree(*root, visit);
  }
  for (const auto& root : mPersistent->mRoots) VisitTree(*root, visit);
  return found;
}

void SceneManager::RunStarts() {
  if (!mLists.HasStartsWaiting()) return;
  CallScope scope(*this);
  while (Component* component = mLists.NextToStart()) Start(*component);
  mLists.EndStarts();
}

void SceneManager::Start(Component& component) {
  // Set before the hook and not undone if it throws. Call catches the exception, so such a
  // component still joins the frame lists.
  component.mStarted = true;
  Call(component, "Start", [&component] { component.Start(); });
  // Joining only after Start has returned means the frame hooks do not reach a component before
  // its Start.
  mLists.AddToFrameLists(component);
}

void SceneManager::RunFixedUpdate() {
  // One scope spans the whole pass, so whatever a component destroys in it stays allocated until
  // the pass is over. The update passes below do the same.
  CallScope scope(*this);
  mLists.Run(
      ComponentLists::kFixedUpdate, [](Component& component) { component.FixedUpdate(); },
      [this](Component& component, std::exception_ptr error) {
        ReportFailure(component, "FixedUpdate", error);
      });
}

void SceneManager::RunUpdate() {
  CallScope scope(*this);
  mLists.Run(
      ComponentLists::kUpdate, [](Component& component) { component.Update(); },
      [this](Component& component, std::exception_ptr error) {
        ReportFailure(component, "Update", error);
      });
}

void SceneManager::RunLateUpdate() {
  CallScope scope(*this);
  mLists.Run(
      ComponentLists::kLateUpdate, [](Component& component) { component.LateUpdate(); },
      [this](Component& component, std::exception_ptr error) {
        ReportFailure(component, "LateUpdate", error);
      });
}

template <class Invoke>
void SceneManager::Broadcast(const char* hookName, Invoke invoke) {
  CallScope scope(*this);
  // The three application hooks share one list; `hookName` serves only the error message.
  mLists.Run(ComponentLists::kApplication, invoke,
             [this, hookName](Component& component, std::exception_ptr error) {
               ReportFailure(component, hookName, error);
             });
}

void SceneManager::NotifyApplicationFocus(bool focus) {
  Broadcast("OnApplicationFocus",
            [focus](Component& component) { component.OnApplicationFocus(focus); });
}

void SceneManager::NotifyApplicationPause(bool pause) {
  Broadcast("OnApplicationPause",
            [pause](Component& component) { component.OnApplicationPause(pause); });
}

void SceneManager::NotifyApplicationQuit() {
  Broadcast("OnApplicationQuit", [](Component& component) { component.OnApplicationQuit(); });
}

void SceneManager::ProcessDestroys() {
  if (mPendingDestroys.empty()) return;
  CallScope scope(*this);
  // DestroyNow runs hooks that may request more destroys and so grow the vector. The size is read
  // again each round and the entry is copied, since a reference into the vector could dangle.
  for (std::size_t i = 0; i < mPendingDestroys.size(); ++i) {
    PendingDestroy pending = mPendingDestroys[i];
    // A request holds either an object or a component. If it was destroyed by other means
    // meanwhile, DestroyNow returns at once.
    if (pending.object) {
      DestroyNow(*pending.object);
    } else {
      DestroyNow(*pending.component);
    }
  }
  mPendingDestroys.clear();
}

// The result has a Transform but neither scene nor parent, so it is inactive and no hook runs. The
// caller must place it and then call RefreshActiveState.
std::shared_ptr<SceneObject> SceneManager::NewObject(std::string name) {
  auto object = std::make_shared<SceneObject>(SceneObject::PassKey{}, *this, std::move(name));
  auto transform = std::make_shared<Transform>();
  transform->mSceneObject = object.get();
  transform->mHooks = transform->ImplementedHooks();
  object->mTransform = transform.get();
  // The Transform goes in first and stays at index 0; DestroyNow depends on that when it cuts the
  // list to one element. This list owns it, while mTransform is a plain pointer.
  object->mComponents.push_back(std::move(transform));
  return object;
}

std::shared_ptr<Scene> SceneManager::NewScene(std::string name) {
  return std::make_shared<Scene>(Scene::PassKey{}, *this, std::move(name));
}

// Safe to call when nothing has changed: it compares the wanted state with mLive and runs hooks
// only on a difference.
void SceneManager::Refresh(Component& component) {
  SceneObject* object = component.mSceneObject;
  if (!object) return;
  // Awake needs an active object but not an enabled component. A disabled component on an active
  // object gets Awake now and OnEnable only once it is enabled. The flag is set before the call,
  // so a nested Refresh cannot run Awake twice.
  if (object->mActiveInHierarchy && !component.mAwoken && !component.mDestroyed) {
    component.mAwoken = true;
    Call(component, "Awake", [&component] { component.Awake(); });
  }
  // Worked out after Awake, which may itself have disabled the component, deactivated the object
  // or destroyed either.
  const bool live = component.mEnabled && object->mActiveInHierarchy && !component.mDestroyed;
  if (live == component.mLive) return;
  // Stored before the hooks, so that a Refresh from inside OnEnable or OnDisable compares with the
  // new state and does not repeat the hook.
  component.mLive = live;
  if (live) {
    mLists.GoLive(component);
    Call(component, "OnEnable", [&component] { component.OnEnable(); });
  } else {
    // The component is off the lists and its routines are told to stop before OnDisable runs.
    mLists.Leave(component);
    mRoutines.StopOwnedBy(&component);
    Call(component, "OnDisable", [&component] { component.OnDisable(); });
  }
}

template <class Hook>
void SceneManager::Call(Component& component, const char* hookName, Hook hook) {
  CallScope scope(*this);
  try {
    hook();
  } catch (...) {
    // The exception ends here, so callers go on with their next step: a throwing OnDisable does
    // not prevent OnDestroy.
    ReportFailure(component, hookName, std::current_exception());
  }
}

void SceneManager::ReportFailure(const Component& component, const char* hookName,
                                 std::exception_ptr error) {
  std::string message = std::string(hookName) + " of " + component.GetType().FullName();
  if (const SceneObject* object = component.GetSceneObject()) {
    message += " (object \"" + object->GetName() + "\")";
  }
  // Reads like: Awake of Game.Door (object "Gate") threw: followed by the exception's text.
  Console::LogError(message + " threw: " + ExceptionText(error));
}

void SceneManager::RequestDestroy(SceneObject& object) {
  if (object.mDestroyed || object.mDestroyPending) return;
  // Only the top object is marked. A child may therefore be requested separately; whichever entry
  // comes second for it finds it destroyed.
  object.mDestroyPending = true;
  std::vector<std::shared_ptr<SceneObject>> tree;
  Collect(object, tree);
  for (const auto& member : tree) {
    for (const auto& component : member->mComponents) {
      // Updates and routines end now for the whole tree, while OnDisable and OnDestroy wait for
      // ProcessDestroys.
      component->mDestroyPending = true;
      mLists.Leave(*component);
      mRoutines.StopOwnedBy(component.get());
    }
  }
  mPendingDestroys.push_back({Share(object), nullptr});
}

void SceneManager::RequestDestroy(Component& component) {
  if (component.mDestroyed || component.mDestroyPending || !component.mSceneObject) return;
  if (&component == component.mSceneObject->mTransform) {
    Console::LogError("Destroy: the Transform of \"" + component.mSceneObject->GetName() +
                      "\" goes only with its object");
    return;
  }
  component.mDestroyPending = true;
  mLists.Leave(component);
  mRoutines.StopOwnedBy(&component);
  mPendingDestroys.push_back(
      {nullptr, std::static_pointer_cast<Component>(component.shared_from_this())});
}

void SceneManager::DestroyNow(SceneObject& object) {
  if (object.mDestroyed) return;
  CallScope scope(*this);
  std::vector<std::shared_ptr<SceneObject>> tree;
  // Taken before any hook runs and before the links are cut, since the hierarchy cannot be walked
  // afterwards.
  Collect(object, tree);

  // Only the top object is marked at first. That makes it inactive, and the refresh carries this
  // down to the children, whose components get OnDisable before the whole tree is marked.
  object.mDestroyed = true;
  object.RefreshActiveState();  // OnDisable, top down
  for (const auto& member : tree) member->mDestroyed = true;
  for (const auto& member : tree) {
    for (std::size_t i = 0; i < member->mComponents.size(); ++i) {
      // Held by a copy, because the hook may take the component out of the list.
      std::shared_ptr<Component> component = member->mComponents[i];
      if (component->mDestroyed) continue;
      component->mDestroyed = true;
      mLists.Leave(*component);
      // A component whose object was never active had no Awake and gets no OnDestroy either.
      if (component->mAwoken) Call(*component, "OnDestroy", [&] { component->OnDestroy(); });
    }
  }

  std::vector<std::shared_ptr<SceneObject>>& siblings = object.mTransform->Siblings();
  // When a scene is closing, CloseNow has already emptied the root list and this finds nothing.
  std::erase(siblings, tree.front());
  for (const auto& member : tree) {
    for (auto& component : member->mComponents) {
      if (component.get() == member->mTransform) continue;
      // Whoever still holds the component finds it without an object instead of with a dangling
      // pointer.
      component->mSceneObject = nullptr;
      Bury(std::move(component));
    }
    // The other entries were moved from and are null. The Transform stays because mTransform must
    // remain valid for as long as the object is referenced.
    member->mComponents.resize(1);  // the Transform, which always comes first
    member->mTransform->mChildren.clear();
    member->mTransform->mParent = nullptr;
    member->mScene = nullptr;
    Bury(member);
  }
}

void SceneManager::DestroyNow(Component& component) {
  SceneObject* object = component.mSceneObject;
  if (component.mDestroyed || !object) return;
  if (&component == object->mTransform) {
    Console::LogError("DestroyImmediate: the Transform of \"" + object->GetName() +
                      "\" goes only with its object");
    return;
  }
  CallScope scope(*this);
  auto keep = std::static_pointer_cast<Component>(component.shared_from_this());
  // Set before Refresh, which then sees the component as not live and also skips Awake.
  component.mDestroyed = true;
  Refresh(component);  // OnDisable when it was live
  // Refresh returns early for a component that was not live, so the lists are left here in that
  // case too.
  mLists.Leave(component);
  if (component.mAwoken) Call(component, "OnDestroy", [&component] { component.OnDestroy(); });
  std::erase(object->mComponents, keep);
  // Cleared only after OnDestroy, so that the hook can still reach its object.
  component.mSceneObject = nullptr;
  Bury(std::move(keep));
}

void SceneManager::ReleaseGraveyard() {
  std::vector<std::shared_ptr<Object>> released;
  // Swapped out first: destructors may bury more or open a scope that releases again, and must not
  // touch the vector being destroyed. The objects die when `released` goes out of scope.
  released.swap(mGraveyard);
}

}  // namespace Engine
