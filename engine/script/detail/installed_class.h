#pragma once
// Internal to engine/script. A bound class as one domain installed it: registry references to its
// class table, the metatable of its boxes and the member tables behind that metatable, which hold
// its own members and those it inherits from bound ancestors.

#include <lua.hpp>
#include <memory>

#include "engine/script/class_binding.h"
#include "engine/script/object_box.h"

namespace Engine::Script {

class InstalledClass {
 public:
  explicit InstalledClass(std::shared_ptr<const ClassBinding> binding)
      : mBinding(std::move(binding)) {}

  const ClassBinding& Binding() const { return *mBinding; }
  const TypeInfo& Type() const { return *mBinding->type; }
  bool HasBoxes() const {
    return mBinding->kind == ClassKind::Object || mBinding->kind == ClassKind::Value;
  }
  bool HasMembers() const { return HasBoxes() || mBinding->kind == ClassKind::Interface; }

  int classTable = LUA_NOREF;
  int metatable = LUA_NOREF;  // boxes only
  int members = LUA_NOREF;    // methods by name, own and inherited
  int getters = LUA_NOREF;
  int setters = LUA_NOREF;
  ObjectBox::GoneCheck isGone = nullptr;  // own or inherited

 private:
  std::shared_ptr<const ClassBinding> mBinding;
};

}  // namespace Engine::Script
