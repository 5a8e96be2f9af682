/*
 * Registers the text, class test and liveness check that scripts see on the root object class,
 * from a member function, a free function and a raw Lua function.
 */
#include "engine/script/object_binding.h"

namespace Engine::Script {

namespace {

bool IsOf(const Object& self, const TypeInfo& type) {
  return self.GetType().IsAssignableTo(type);
}

// Reads the box without CheckObject, so a dead handle gives false and not a script error.
int IsAlive(lua_State* state) {
  const ObjectBox* box = ObjectBox::Test(state, 1);
  lua_pushboolean(state, box != nullptr && !box->IsReleased() && !box->IsGone() ? 1 : 0);
  return 1;
}

}  // namespace

void ObjectBinding::Bind(Bindings& bindings) {
  bindings.Class<Object>()
      .Method("ToString", &Object::ToString)
      .Method("Is", &IsOf, {"type"})
      .RawStaticMethod("IsAlive", &IsAlive, {{"value", &DescribeType<Value>}}, &DescribeType<bool>);
}

}  // namespace Engine::Script
