#pragma once
// The base every component class derives from, naming itself:
//
//   class Spinner : public Engine::ComponentOf<Spinner> {
//     ENGINE_OBJECT(Spinner)
//    public:
//     float speed = 90;
//    protected:
//     void Update() override;
//   };
//   ENGINE_REGISTER(Game::Spinner, "Game.Spinner", Game, .Base<Engine::Component>())
//
// Copies for SceneObject::Instantiate come from the class's copy constructor. The hooks that are
// plainly not overridden are left out of the per-frame lists; a class that hides its overrides
// from this check (private or protected) is called for every per-frame hook it might have, which
// is correct and only a little slower. A component derived from another passes it as `Base`.

#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/scene/component.h"
#include "engine/scene/component_pool.h"

namespace Engine {

template <class Derived, class Base = Component>
class ComponentOf : public Base {
  static_assert(std::is_base_of_v<Component, Base>, "a component derives from Engine::Component");

 public:
  std::shared_ptr<Component> Clone() const override {
    return std::allocate_shared<Derived>(ComponentAllocator<Derived>(),
                                         static_cast<const Derived&>(*this));
  }

  std::uint8_t ImplementedHooks() const override {
    constexpr std::uint8_t hooks = (Overrides<kHookUpdate>() ? kHookUpdate : 0) |
                                   (Overrides<kHookFixedUpdate>() ? kHookFixedUpdate : 0) |
                                   (Overrides<kHookLateUpdate>() ? kHookLateUpdate : 0) |
                                   (Overrides<kHookApplication>() ? kHookApplication : 0);
    return hooks;
  }

 protected:
  using Base::Base;
  ComponentOf() = default;
  ComponentOf(const ComponentOf&) = default;

 private:
  template <class Member, class Inherited>
  static constexpr bool Differs() {
    return !std::is_same_v<Member, Inherited>;
  }

  template <std::uint8_t Hook>
  static constexpr bool Overrides() {
    using Plain = void (Component::*)();
    if constexpr (Hook == kHookUpdate) {
      if constexpr (requires { &Derived::Update; })
        return Differs<decltype(&Derived::Update), Plain>();
    } else if constexpr (Hook == kHookFixedUpdate) {
      if constexpr (requires { &Derived::FixedUpdate; })
        return Differs<decltype(&Derived::FixedUpdate), Plain>();
    } else if constexpr (Hook == kHookLateUpdate) {
      if constexpr (requires { &Derived::LateUpdate; })
        return Differs<decltype(&Derived::LateUpdate), Plain>();
    } else {
      if constexpr (requires {
                      &Derived::OnApplicationFocus;
                      &Derived::OnApplicationPause;
                      &Derived::OnApplicationQuit;
                    }) {
        return Differs<decltype(&Derived::OnApplicationFocus), void (Component::*)(bool)>() ||
               Differs<decltype(&Derived::OnApplicationPause), void (Component::*)(bool)>() ||
               Differs<decltype(&Derived::OnApplicationQuit), Plain>();
      }
    }
    return true;
  }
};

}  // namespace Engine
