#pragma once
// While SceneObject::Instantiate copies a tree, maps every object and component of the original
// tree to its copy. A component whose fields refer to other parts of its tree overrides
// Component::RemapReferences and passes each such field to Remap; references that lead outside
// the copied tree stay as they are.

#include <memory>
#include <unordered_map>

#include "engine/core/object.h"

namespace Engine {

class CloneMap {
 public:
  void Add(const Object& original, std::shared_ptr<Object> copy);

  // The copy of `original`, or null when it is not part of the copied tree.
  std::shared_ptr<Object> Find(const Object* original) const;

  template <class T>
  void Remap(std::shared_ptr<T>& reference) const {
    if (auto copy = FindAs<T>(reference.get())) reference = std::move(copy);
  }
  template <class T>
  void Remap(std::weak_ptr<T>& reference) const {
    if (auto copy = FindAs<T>(reference.lock().get())) reference = copy;
  }
  template <class T>
  void Remap(T*& reference) const {
    if (auto copy = FindAs<T>(reference)) reference = copy.get();
  }

 private:
  template <class T>
  std::shared_ptr<T> FindAs(T* original) const {
    if (!original) return nullptr;
    return std::dynamic_pointer_cast<T>(Find(dynamic_cast<const Object*>(original)));
  }

  std::unordered_map<const Object*, std::shared_ptr<Object>> mCopies;
};

}  // namespace Engine
