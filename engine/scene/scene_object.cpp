/*
 * Builds, copies, activates and searches objects in the hierarchy. New objects are first assembled
 * unattached, then linked to a parent or to a scene's roots, and only then refreshed, which is
 * what sets off their hooks. RefreshActiveState carries activity down the tree and leaves the
 * hooks of each component to the manager, while destroying is handed to the manager altogether.
 * Only roots store their scene; a child finds it through its parents.
 */
#include "engine/scene/scene_object.h"

#include <stdexcept>

#include "engine/core/console.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(Engine::SceneObject, "Engine.SceneObject", Engine, .Base<Engine::Object>())

namespace Engine {

SceneObject::SceneObject(PassKey, SceneManager& manager, std::string name)
    : mManager(&manager), mName(std::move(name)) {}

SceneObject::~SceneObject() {
  // Components and children may be held elsewhere and outlive the object, so their plain pointers
  // to it and its Transform are cleared.
  for (const auto& component : mComponents) component->mSceneObject = nullptr;
  if (!mTransform) return;
  for (const auto& child : mTransform->mChildren) child->mTransform->mParent = nullptr;
}

std::shared_ptr<SceneObject> SceneObject::Create(std::string name) {
  SceneManager* manager = SceneManager::Current();
  if (!manager) throw std::logic_error("SceneObject::Create(\"" + name + "\"): no scene manager");
  // Held until the object is returned, so that anything destroyed by hooks on the way is not
  // released too early.
  SceneManager::CallScope scope(*manager);
  std::shared_ptr<SceneObject> object = manager->NewObject(std::move(name));
  object->mScene = &manager->ActiveScene();
  // Attached before the refresh: without a scene or parent, ParentActive is false and the object
  // would stay inactive.
  object->mScene->mRoots.push_back(object);
  object->RefreshActiveState();
  return object;
}

std::shared_ptr<SceneObject> SceneObject::Create(std::string name, Transform& parent) {
  SceneObject* parentObject = parent.GetSceneObject();
  if (!parentObject || parentObject->mDestroyed) {
    Console::LogError("SceneObject::Create(\"" + name + "\"): the parent is destroyed");
    return nullptr;
  }
  SceneManager& manager = *parentObject->mManager;
  SceneManager::CallScope scope(manager);
  std::shared_ptr<SceneObject> object = manager.NewObject(std::move(name));
  // mScene stays null for a child; GetScene climbs to the root for it.
  object->mTransform->mParent = &parent;
  parent.mChildren.push_back(object);
  object->RefreshActiveState();
  return object;
}

std::shared_ptr<SceneObject> SceneObject::Instantiate(const SceneObject& original,
                                                      Transform* parent) {
  if (original.mDestroyed) {
    Console::LogError("Instantiate(\"" + original.mName + "\"): the original is destroyed");
    return nullptr;
  }
  SceneManager& manager = *original.mManager;
  const SceneObject* parentObject = parent ? parent->GetSceneObject() : nullptr;
  // Both trees must belong to the same manager, because the copy is created by the original's
  // manager and keeps using it.
  if (parent && (!parentObject || parentObject->mDestroyed || parentObject->mManager != &manager)) {
    Console::LogError("Instantiate(\"" + original.mName + "\"): the parent cannot take it");
    return nullptr;
  }
  SceneManager::CallScope scope(manager);
  CloneMap map;
  std::vector<std::shared_ptr<Component>> copies;
  // Only the top copy gets the suffix: "Enemy" becomes "Enemy(Clone)", while its children keep
  // their names.
  std::shared_ptr<SceneObject> copy = CopyTree(original, original.mName + "(Clone)", map, copies);
  // References are remapped once the whole tree is copied, since a component may refer to one
  // copied later, and before any Awake can use them. A standard exception from one component is
  // logged and the rest go on.
  for (const auto& component : copies) {
    try {
      component->RemapReferences(map);
    } catch (const std::exception& error) {
      Console::LogError("RemapReferences of " + component->GetType().FullName() +
                        " threw: " + error.what());
    }
  }
  if (parent) {
    copy->mTransform->mParent = parent;
    parent->mChildren.push_back(copy);
  } else {
    // Without a parent the copy goes to the active scene, which need not be the original's.
    copy->mScene = &manager.ActiveScene();
    copy->mScene->mRoots.push_back(copy);
  }
  // The first hooks of the copy run here, with its tree complete and in place.
  copy->RefreshActiveState();
  return copy;
}

std::shared_ptr<SceneObject> SceneObject::CopyTree(
    const SceneObject& original, std::string name, CloneMap& map,
    std::vector<std::shared_ptr<Component>>& copies) {
  std::shared_ptr<SceneObject> copy = original.mManager->NewObject(std::move(name));
  copy->mTag = original.mTag;
  copy->mLayer = original.mLayer;
  // Copies the flag only. The copy is not attached yet, so nothing becomes active and no hook
  // runs.
  copy->mActiveSelf = original.mActiveSelf;
  const Transform& source = *original.mTransform;
  Transform& placement = *copy->mTransform;
  placement.mLocalPosition = source.mLocalPosition;
  placement.mLocalRotation = source.mLocalRotation;
  placement.mLocalScale = source.mLocalScale;
  map.Add(original, copy);
  map.Add(source, placement.shared_from_this());

  for (const auto& component : original.mComponents) {
    // NewObject has already made the copy's Transform; its values were set above.
    if (component.get() == &source) continue;
    std::shared_ptr<Component> cloned = component->Clone();
    cloned->mSceneObject = copy.get();
    cloned->mHooks = cloned->ImplementedHooks();
    copy->mComponents.push_back(cloned);
    map.Add(*component, cloned);
    // Gathers the components of all levels for the remap in Instantiate; Transforms are not among
    // them.
    copies.push_back(std::move(cloned));
  }
  for (const auto& child : source.mChildren) {
    std::shared_ptr<SceneObject> childCopy = CopyTree(*child, child->mName, map, copies);
    childCopy->mTransform->mParent = &placement;
    placement.mChildren.push_back(std::move(childCopy));
  }
  return copy;
}

Scene* SceneObject::GetScene() const {
  if (mDestroyed) return nullptr;
  // Climbs to the root, the only place where mScene is set. An object still being built has none
  // and gives null.
  const SceneObject* root = this;
  while (SceneObject* parent = root->ParentObject()) root = parent;
  return root->mScene;
}

SceneObject* SceneObject::ParentObject() const {
  Transform* parent = mTransform->mParent;
  return parent ? parent->mSceneObject : nullptr;
}

bool SceneObject::ParentActive() const {
  if (SceneObject* parent = ParentObject()) return parent->mActiveInHierarchy;
  return mScene != nullptr;  // a root of a scene; an object still being built is not attached
}

void SceneObject::SetActive(bool active) {
  // With an inactive parent, SetActive(true) only stores the flag; the hooks run when the parent
  // becomes active.
  if (mDestroyed || mActiveSelf == active) return;
  mActiveSelf = active;
  SceneManager::CallScope scope(*mManager);
  RefreshActiveState();
}

void SceneObject::RefreshActiveState() {
  const bool active = mActiveSelf && !mDestroyed && ParentActive();
  // The children depend on this object only through mActiveInHierarchy, so an unchanged value ends
  // the descent. Switching off a parent goes no further than a child that was already off.
  if (active == mActiveInHierarchy) return;
  // Stored before the loops, because Refresh and the children's ParentActive read it.
  mActiveInHierarchy = active;
  // Hooks may add or remove components and children on the way; indexes are checked afresh
  // and each element is held while its hooks run.
  for (std::size_t i = 0; i < mComponents.size(); ++i) {
    std::shared_ptr<Component> component = mComponents[i];
    mManager->Refresh(*component);
  }
  for (std::size_t i = 0; i < mTransform->mChildren.size(); ++i) {
    std::shared_ptr<SceneObject> child = mTransform->mChildren[i];
    child->RefreshActiveState();
  }
}

void SceneObject::Destroy() {
  // Queued until ProcessDestroys; DestroyImmediate runs the hooks before it returns.
  if (!mDestroyed) mManager->RequestDestroy(*this);
}

void SceneObject::DestroyImmediate() {
  if (!mDestroyed) mManager->DestroyNow(*this);
}

void SceneObject::DontDestroyOnLoad() {
  if (mDestroyed) return;
  if (ParentObject()) {
    Console::LogWarning("DontDestroyOnLoad(\"" + mName + "\"): only root objects can be kept");
    return;
  }
  Scene& persistent = mManager->PersistentScene();
  if (mScene == &persistent) return;
  // The scene's list may hold the last reference, so this one keeps the object alive while it
  // moves.
  std::shared_ptr<SceneObject> self = std::static_pointer_cast<SceneObject>(shared_from_this());
  std::erase(mScene->mRoots, self);
  // No refresh is needed: a root is active by its own flag in either scene, and children find the
  // new scene through it.
  mScene = &persistent;
  persistent.mRoots.push_back(std::move(self));
}

std::shared_ptr<Component> SceneObject::AddComponent(const TypeInfo& type) {
  // This check is what makes the static cast to Component below valid.
  if (!type.IsAssignableTo(Component::StaticType()) || !type.CanCreate()) {
    Console::LogError("AddComponent(" + type.FullName() + ") on \"" + mName +
                      "\": not a component type that can be created");
    return nullptr;
  }
  return Attach(std::static_pointer_cast<Component>(type.CreateInstance()));
}

std::shared_ptr<Component> SceneObject::Attach(std::shared_ptr<Component> component) {
  if (mDestroyed) {
    Console::LogError("AddComponent(" + component->GetType().FullName() + ") on \"" + mName +
                      "\": the object is destroyed");
    return nullptr;
  }
  if (component->Is<Transform>()) {
    Console::LogError("AddComponent(Engine.Transform) on \"" + mName +
                      "\": an object has exactly one Transform");
    return nullptr;
  }
  SceneManager::CallScope scope(*mManager);
  // Must precede Refresh, which does nothing for a component without an object.
  component->mSceneObject = this;
  component->mHooks = component->ImplementedHooks();
  mComponents.push_back(component);
  // On an active object Awake, and OnEnable if the component is enabled, have run by the time the
  // caller gets the component.
  mManager->Refresh(*component);
  return component;
}

std::shared_ptr<Component> SceneObject::GetComponent(const TypeInfo& type) const {
  for (const auto& component : mComponents) {
    // A derived type matches too, and the first in list order wins. A type that the Transform is
    // assignable to gives the Transform, at index 0.
    if (component->GetType().IsAssignableTo(type)) return component;
  }
  return nullptr;
}

void SceneObject::VisitComponents(Scope scope, bool includeInactive, Visitor visit,
                                  void* context) const {
  auto visitOwn = [&](const SceneObject& object) {
    // True means go on: an inactive object is passed over but the walk continues. With Scope::Self
    // the object's own components are visited even when it is inactive.
    if (scope != Scope::Self && !includeInactive && !object.mActiveInHierarchy) return true;
    for (std::size_t i = 0; i < object.mComponents.size(); ++i) {
      if (!visit(*object.mComponents[i], context)) return false;
    }
    return true;
  };
  if (scope == Scope::Parents) {
    // Starts with the object itself, so Parents includes its own components.
    for (const SceneObject* object = this; object; object = object->ParentObject()) {
      if (!visitOwn(*object)) return;
    }
    return;
  }
  if (!visitOwn(*this) || scope == Scope::Self) return;
  // A lambda cannot call itself by name, so the recursion sits in a local struct. It visits each
  // child before that child's own children, and a false result unwinds all levels.
  struct Walker {
    static bool Down(const SceneObject& object, decltype(visitOwn)& own) {
      for (const auto& child : object.mTransform->mChildren) {
        if (!own(*child) || !Down(*child, own)) return false;
      }
      return true;
    }
  };
  Walker::Down(*this, visitOwn);
}

}  // namespace Engine
