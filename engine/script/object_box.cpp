/*
 * Wraps C++ objects and values in userdata for Lua and hands them back after checking type and
 * lifetime. PushObject and PushValue create boxes through PushBox, which attaches the metatable of
 * the bound class; object boxes also go into the domain's cache, keyed by address, so that a
 * second push finds the same box. On the way back Test recognizes a box, and CheckObject or
 * CheckValue turns a released, destroyed or wrongly typed one into an error. Release leaves a box
 * recognizable but empty, while after MetaCollect Test no longer accepts it.
 */
#include "engine/script/object_box.h"

#include <exception>
#include <new>
#include <string>

#include "engine/script/adaptor_instance.h"
#include "engine/script/detail/domain_core.h"
#include "engine/script/script_object.h"
#include "engine/script/stack_guard.h"

namespace Engine::Script {

namespace {

// The address of this constant marks a box; its value is never read.
const char kBoxMagic = 0;

std::string Describe(const ObjectBox& box) {
  const std::string& name = box.type->FullName();
  // This comes first because the later steps use the object or value that a released box no longer
  // holds.
  if (box.IsReleased()) return name + " (released)";
  if (box.IsGone()) return name + " (destroyed)";
  try {
    if (box.object != nullptr) return box.object->ToString();
    auto toString = box.binding->Binding().toString;
    return toString ? toString(box) : name;
  } catch (const std::exception&) {
    return name;
  }
}

bool Equal(const ObjectBox& a, const ObjectBox& b) {
  // A released box has nothing left to compare, so it equals only itself. Without this line two
  // released boxes of one value class would reach `equals` with null selves.
  if (a.IsReleased() || b.IsReleased()) return &a == &b;
  // An object box and a value box already differ here, as one pointer is null and the other is
  // not.
  if (a.object != nullptr || b.object != nullptr) return a.object == b.object;
  auto equals = a.binding->Binding().equals;
  return a.type == b.type && equals != nullptr && equals(a, b);
}

}  // namespace

ObjectBox& ObjectBox::PushBox(lua_State* state, const InstalledClass& binding, void* self,
                              Object* object, std::shared_ptr<void> holder) {
  void* memory = lua_newuserdatauv(state, sizeof(ObjectBox), 0);
  auto* box = new (memory) ObjectBox{&kBoxMagic, &binding.Type(), &binding,         self,
                                     object,     binding.isGone,  std::move(holder)};
  lua_rawgeti(state, LUA_REGISTRYINDEX, binding.metatable);
  lua_setmetatable(state, -2);
  return *box;
}

void ObjectBox::PushObject(lua_State* state, const std::shared_ptr<Object>& object) {
  if (!object) {
    lua_pushnil(state);
    return;
  }
  const TypeInfo& type = object->GetType();
  if (&type == &ScriptObject::StaticType()) {
    static_cast<const ScriptObject&>(*object).Push(state);
    return;
  }
  DomainCore& core = DomainCore::From(state);
  StackGuard guard(state, 1);
  lua_rawgeti(state, LUA_REGISTRYINDEX, core.ObjectCache());
  // On a hit the stack holds the cache table and the box; removing the table leaves just the box.
  if (lua_rawgetp(state, -1, object.get()) == LUA_TUSERDATA) {
    lua_remove(state, -2);
    return;
  }
  lua_pop(state, 1);
  if (type.IsAssignableTo(AdaptorInstance::StaticType())) {
    lua_pop(state, 1);
    if (const ScriptObjectPtr& instance = static_cast<const AdaptorInstance&>(*object).Instance()) {
      instance->Push(state);
    } else {
      lua_pushnil(state);
    }
    return;
  }
  const InstalledClass& binding = *core.Classes().ForObject(type);
  // `self` has to be the bound class's own pointer, which with multiple inheritance can differ
  // from the Object address, because Ref casts it straight back to that class.
  PushBox(state, binding, binding.Binding().fromObject(object.get()), object.get(), object);
  lua_pushvalue(state, -1);
  lua_rawsetp(state, -3, object.get());
  lua_remove(state, -2);
}

void ObjectBox::PushValue(lua_State* state, const TypeInfo& type, std::shared_ptr<void> value) {
  const InstalledClass* binding = DomainCore::From(state).Classes().Exact(type);
  if (binding == nullptr || !binding->HasBoxes()) {
    throw ConversionError(type.FullName() + " is not bound in this domain");
  }
  // Read before the move: the order in which arguments are evaluated is not fixed, and a
  // moved-from shared_ptr gives null, which would make the new box look released.
  void* self = value.get();
  PushBox(state, *binding, self, nullptr, std::move(value));
}

ObjectBox* ObjectBox::Test(lua_State* state, int index) {
  // The length is compared before the magic is read, so that a smaller foreign userdata is not
  // read past its end. Light userdata has another type and is turned away here too.
  if (lua_type(state, index) != LUA_TUSERDATA || lua_rawlen(state, index) != sizeof(ObjectBox)) {
    return nullptr;
  }
  auto* box = static_cast<ObjectBox*>(lua_touserdata(state, index));
  return box->magic == &kBoxMagic ? box : nullptr;
}

std::shared_ptr<Object> ObjectBox::CheckObject(lua_State* state, int index,
                                               const TypeInfo& expected) {
  ObjectBox* box = Test(state, index);
  if (box == nullptr) {
    // Where any object will do, a script value is its own ScriptObject.
    if (ScriptObject::StaticType().IsAssignableTo(expected) && !lua_isnoneornil(state, index)) {
      return ScriptObject::FromStack(state, index);
    }
    if (lua_type(state, index) == LUA_TTABLE) {
      DomainCore& core = DomainCore::From(state);
      if (auto adapted = core.Adaptors().Adapt(state, index, expected, *core.Domain())) {
        return adapted;
      }
    }
    throw ConversionError::Expected(state, index, expected.FullName());
  }
  // Release also nulls `object`, so this test must precede the type test, or a released box would
  // be reported as a wrong type.
  if (box->IsReleased())
    throw ConversionError("attempt to use a released " + box->type->FullName());
  if (box->object == nullptr || !box->object->GetType().IsAssignableTo(expected)) {
    throw ConversionError::Expected(state, index, expected.FullName());
  }
  if (box->IsGone()) throw ConversionError("attempt to use a destroyed " + box->type->FullName());
  // The result shares ownership with `holder`, so the object stays alive for the caller even if
  // the box is released meanwhile.
  return box->SharedObject();
}

// Boxes the object under the root class and leaves the cache alone. PushObject would not do here:
// for adaptors it pushes the script value, and nothing on the stack would own the C++ object.
void ObjectBox::Anchor(lua_State* state, const std::shared_ptr<Object>& object) {
  const InstalledClass& root = *DomainCore::From(state).Classes().ForObject(Object::StaticType());
  PushBox(state, root, object.get(), object.get(), object);
}

// Throws on every path. Ref calls it once its own quick test has failed, so only the fitting
// message remains to be chosen.
void ObjectBox::CheckValue(lua_State* state, int index, const TypeInfo& expected) {
  ObjectBox* box = Test(state, index);
  if (box != nullptr && box->type == &expected) {
    if (box->IsReleased())
      throw ConversionError("attempt to use a released " + expected.FullName());
    if (box->IsGone()) throw ConversionError("attempt to use a destroyed " + expected.FullName());
  }
  throw ConversionError::Expected(state, index, expected.FullName());
}

void ObjectBox::Release(lua_State* state, int index) {
  ObjectBox* box = Test(state, index);
  if (box == nullptr || box->IsReleased()) return;
  if (box->object != nullptr) {
    // The object may be freed now and its address reused: the cache must not map it to us.
    StackGuard guard(state);
    lua_rawgeti(state, LUA_REGISTRYINDEX, DomainCore::From(state).ObjectCache());
    // The entry is cleared only if it is this very box; one that holds another box stays.
    if (lua_rawgetp(state, -1, box->object) == LUA_TUSERDATA && lua_touserdata(state, -1) == box) {
      lua_pushnil(state);
      lua_rawsetp(state, -3, box->object);
    }
    lua_pop(state, 2);
  }
  // Cleared before the reset, which may run the object's destructor: code reached from there
  // already sees a released box.
  box->self = nullptr;
  box->object = nullptr;
  box->holder.reset();
}

int ObjectBox::MetaToString(lua_State* state) {
  ObjectBox* box = Test(state, 1);
  if (box == nullptr) return luaL_error(state, "not a bound object");
  std::string text = Describe(*box);
  lua_pushlstring(state, text.data(), text.size());
  return 1;
}

int ObjectBox::MetaEquals(lua_State* state) {
  ObjectBox* a = Test(state, 1);
  ObjectBox* b = Test(state, 2);
  lua_pushboolean(state, a != nullptr && b != nullptr && Equal(*a, *b) ? 1 : 0);
  return 1;
}

int ObjectBox::MetaCollect(lua_State* state) {
  if (ObjectBox* box = Test(state, 1)) {
    // Lua frees the userdata without running a C++ destructor, so the hold is dropped by hand.
    // With the magic cleared, Test returns null if another finalizer still reaches this box.
    box->holder.reset();
    box->self = nullptr;
    box->object = nullptr;
    box->magic = nullptr;
  }
  return 0;
}

}  // namespace Engine::Script
