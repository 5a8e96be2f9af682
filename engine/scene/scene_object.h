#pragma once
// An object of a scene: a name, a tag, a layer, an active switch and its components, the first
// of which is always its Transform. It is active in the hierarchy when it and all its parents
// are active; only then do its components get their hooks.
//
// A scene object is owned by its parent, or by its scene when it is a root. Destroying it ends it
// for the engine while shared_ptrs to it stay valid: it then reports IsDestroyed(), keeps only
// its name and a detached Transform, and runs no more hooks.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/scene/component.h"
#include "engine/scene/component_pool.h"

namespace Engine {

class CloneMap;
class Scene;
class SceneManager;
class Transform;

class SceneObject final : public Object {
  ENGINE_OBJECT(SceneObject)

  class PassKey {
    PassKey() = default;
    friend class SceneManager;
  };

 public:
  inline static const std::string kUntagged = "Untagged";

  // A new active root object in the active scene of the current scene manager. Creating an
  // object while no scene manager exists is a programming error: std::logic_error.
  static std::shared_ptr<SceneObject> Create(std::string name);
  // A new child of `parent`, in its scene; null (and logged) when the parent is destroyed.
  static std::shared_ptr<SceneObject> Create(std::string name, Transform& parent);
  // A copy of `original` and everything below it, named "<name>(Clone)", with every component
  // cloned and references inside the tree pointed at the copies (CloneMap). The copy keeps the
  // original's local placement and is put under `parent`, or at the root of the active scene.
  // Its components wake up only once the whole tree is built. Null (and logged) for a destroyed
  // original.
  static std::shared_ptr<SceneObject> Instantiate(const SceneObject& original,
                                                  Transform* parent = nullptr);

  SceneObject(PassKey, SceneManager& manager, std::string name);
  ~SceneObject() override;

  std::string ToString() const override { return mName; }

  const std::string& GetName() const { return mName; }
  void SetName(std::string name) { mName = std::move(name); }
  const std::string& GetTag() const { return mTag; }
  void SetTag(std::string tag) { mTag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return mTag == tag; }
  int GetLayer() const { return mLayer; }
  void SetLayer(int layer) { mLayer = layer; }

  bool IsActiveSelf() const { return mActiveSelf; }
  bool IsActiveInHierarchy() const { return mActiveInHierarchy; }
  void SetActive(bool active);

  Transform& GetTransform() const { return *mTransform; }
  // The scene of its root; null once destroyed.
  Scene* GetScene() const;
  SceneManager& GetSceneManager() const { return *mManager; }

  // Destroys it and its children at the end of the frame; from now on none of their components
  // gets updates or runs routines. Destroying again does nothing.
  void Destroy();
  // Destroys at once: OnDisable for the whole tree, then OnDestroy. For tools and teardown.
  void DestroyImmediate();
  bool IsDestroyed() const { return mDestroyed; }
  // Keeps this root object, with its children, alive when a scene is opened alone. Only roots
  // can be kept; for another object it logs a warning and does nothing.
  void DontDestroyOnLoad();

  // The new component wakes (Awake, OnEnable) before this returns when the object is active.
  // Null (and logged) on a destroyed object and for a second Transform.
  template <class T>
  std::shared_ptr<T> AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    return std::static_pointer_cast<T>(Attach(std::allocate_shared<T>(ComponentAllocator<T>())));
  }
  // By registered type, for creation by name; null (and logged) for a type that is not a
  // creatable component.
  std::shared_ptr<Component> AddComponent(const TypeInfo& type);

  const std::vector<std::shared_ptr<Component>>& Components() const { return mComponents; }
  std::shared_ptr<Component> GetComponent(const TypeInfo& type) const;

  // Typed look-ups; T may be a component class or an interface that components implement. The
  // parent and children searches start with this object and skip objects that are not active in
  // the hierarchy unless `includeInactive` is set.
  template <class T>
  std::shared_ptr<T> GetComponent() const {
    return First<T>(Scope::Self, true);
  }
  template <class T>
  std::vector<std::shared_ptr<T>> GetComponents() const {
    return All<T>(Scope::Self, true);
  }
  template <class T>
  std::shared_ptr<T> GetComponentInParent(bool includeInactive = false) const {
    return First<T>(Scope::Parents, includeInactive);
  }
  template <class T>
  std::vector<std::shared_ptr<T>> GetComponentsInParent(bool includeInactive = false) const {
    return All<T>(Scope::Parents, includeInactive);
  }
  template <class T>
  std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const {
    return First<T>(Scope::Children, includeInactive);
  }
  template <class T>
  std::vector<std::shared_ptr<T>> GetComponentsInChildren(bool includeInactive = false) const {
    return All<T>(Scope::Children, includeInactive);
  }

 private:
  friend class SceneManager;
  friend class Transform;

  enum class Scope { Self, Parents, Children };
  // Calls `visit` for each component in the scope until it returns false.
  using Visitor = bool (*)(Component& component, void* context);
  void VisitComponents(Scope scope, bool includeInactive, Visitor visit, void* context) const;

  template <class T>
  std::shared_ptr<T> First(Scope scope, bool includeInactive) const {
    std::shared_ptr<T> found;
    VisitComponents(scope, includeInactive, &FirstVisitor<T>, &found);
    return found;
  }
  template <class T>
  std::vector<std::shared_ptr<T>> All(Scope scope, bool includeInactive) const {
    std::vector<std::shared_ptr<T>> found;
    VisitComponents(scope, includeInactive, &AllVisitor<T>, &found);
    return found;
  }
  template <class T>
  static bool FirstVisitor(Component& component, void* context) {
    T* typed = dynamic_cast<T*>(&component);
    if (!typed) return true;
    *static_cast<std::shared_ptr<T>*>(context) =
        std::shared_ptr<T>(component.shared_from_this(), typed);
    return false;
  }
  template <class T>
  static bool AllVisitor(Component& component, void* context) {
    if (T* typed = dynamic_cast<T*>(&component)) {
      static_cast<std::vector<std::shared_ptr<T>>*>(context)->emplace_back(
          component.shared_from_this(), typed);
    }
    return true;
  }

  // Copies an object and its children, unattached and not yet awake; collects the component
  // copies so that their references can be remapped once the whole tree exists.
  static std::shared_ptr<SceneObject> CopyTree(const SceneObject& original, std::string name,
                                               CloneMap& map,
                                               std::vector<std::shared_ptr<Component>>& copies);
  std::shared_ptr<Component> Attach(std::shared_ptr<Component> component);
  // Recomputes active-in-hierarchy here and below, waking or disabling components that change.
  void RefreshActiveState();
  bool ParentActive() const;
  SceneObject* ParentObject() const;

  SceneManager* mManager;
  Scene* mScene = nullptr;  // set on roots only; children find theirs through their root
  std::string mName;
  std::string mTag = kUntagged;
  int mLayer = 0;
  bool mActiveSelf = true;
  bool mActiveInHierarchy = false;
  bool mDestroyPending = false;
  bool mDestroyed = false;
  std::vector<std::shared_ptr<Component>> mComponents;
  Transform* mTransform = nullptr;
};

}  // namespace Engine
