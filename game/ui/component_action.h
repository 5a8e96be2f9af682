#pragma once
// A fill callback kept per component type by the recycling list (InfinityScrollGroup): it is
// handed each recorded component of a view whose exact type it was registered for.

#include <cstdint>
#include <memory>

#include "engine/core/multicast_delegate.h"
#include "engine/scene/component.h"

namespace Game {

class ComponentAction {
 public:
  virtual ~ComponentAction() = default;
  virtual void Invoke(std::int32_t index, const std::shared_ptr<Engine::Component>& component) = 0;
};

// Calls its callbacks with the component taken as a T, or null when it is of another type.
template <class T>
class ChildComponentAction final : public ComponentAction {
 public:
  using Callback = Engine::Delegate<void(std::int32_t, std::shared_ptr<T>)>;

  void Add(Callback callback) { mCallbacks.Add(std::move(callback)); }
  // The last registration of the callback; false when there is none.
  bool Remove(const Callback& callback) { return mCallbacks.RemoveLast(callback); }

  void Invoke(std::int32_t index, const std::shared_ptr<Engine::Component>& component) override {
    mCallbacks.Invoke(index, std::dynamic_pointer_cast<T>(component));
  }

 private:
  Engine::MulticastDelegate<void(std::int32_t, std::shared_ptr<T>)> mCallbacks;
};

}  // namespace Game
