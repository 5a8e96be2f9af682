// Each installed class keeps its own copy of its binding, whose payloads its closures point at,
// and owns, in the Lua registry:
//   - its class table at its full name (namespaces are plain tables on the way), holding its
//     static functions, with a metatable for static properties and the class's TypeInfo;
//   - for classes with instances, three member tables (methods, getters, setters) that hold its
//     own members and, copied in, those of its bound ancestors; the metatable of its boxes
//     reaches them as upvalues of __index and __newindex.
// Copying inherited members in keeps a method call one table look-up deep. Every install
// rebuilds the member tables, so that a base installed after its derived class still shows.
#include "engine/script/detail/class_registry.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/console.h"
#include "engine/script/stack_guard.h"
#include "engine/script/value_conversion.h"

namespace Engine::Script {

namespace {

// Leaves the table at the dotted path on the stack, creating missing tables; false (and nothing
// pushed) when a value on the way is not a table.
bool PushPath(lua_State* state, std::string_view fullName) {
  // Holds one container at a time: for "Framework.AsyncOpRef" it looks up Framework in the
  // globals, then AsyncOpRef in that table. Access is raw because a class table on the way has an
  // __index that raises an error for missing names.
  lua_pushglobaltable(state);
  std::size_t start = 0;
  while (true) {
    std::size_t dot = fullName.find('.', start);
    std::string_view segment =
        fullName.substr(start, dot == std::string_view::npos ? dot : dot - start);
    lua_pushlstring(state, segment.data(), segment.size());
    int type = lua_rawget(state, -2);
    if (type == LUA_TNIL) {
      lua_pop(state, 1);
      lua_newtable(state);
      // The stack is parent, new table, key, copy of the table; the raw set at -4 stores the copy
      // in the parent and leaves the new table on top for the next segment.
      lua_pushlstring(state, segment.data(), segment.size());
      lua_pushvalue(state, -2);
      lua_rawset(state, -4);
    } else if (type != LUA_TTABLE) {
      // Drops both the offending value and its parent, so a failure leaves the stack as it was.
      lua_pop(state, 2);
      return false;
    }
    lua_remove(state, -2);
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

// The payload lives in the installed copy of its binding, which outlives the state.
void PushClosure(lua_State* state, lua_CFunction thunk, const Detail::Payload& payload,
                 const std::string& qualifiedName) {
  // Upvalue 1 is the payload's address, not a copy, so the entry holding it must never move;
  // upvalue 2 is the qualified name.
  lua_pushlightuserdata(state, const_cast<Detail::Payload*>(&payload));
  lua_pushlstring(state, qualifiedName.data(), qualifiedName.size());
  lua_pushcclosure(state, thunk, 2);
}

// Sets table[name] = closure, unless `onlyIfAbsent` and the name is taken.
void SetClosure(lua_State* state, int table, const std::string& name, lua_CFunction thunk,
                const Detail::Payload& payload, const std::string& owner, bool onlyIfAbsent) {
  // `table` must be an absolute index, since the pushes below would shift a relative one.
  StackGuard guard(state);
  if (onlyIfAbsent) {
    lua_pushlstring(state, name.data(), name.size());
    bool taken = lua_rawget(state, table) != LUA_TNIL;
    lua_pop(state, 1);
    if (taken) return;
  }
  lua_pushlstring(state, name.data(), name.size());
  // `owner` is the class that declares the member, so a closure copied into a derived class still
  // carries its ancestor's name.
  PushClosure(state, thunk, payload, owner + "." + name);
  lua_rawset(state, table);
}

int NewRef(lua_State* state) {
  lua_newtable(state);
  return luaL_ref(state, LUA_REGISTRYINDEX);
}

// Empties the table in place. The __index and __newindex closures hold these very tables as
// upvalues, so putting new tables in the registry would leave existing boxes on the old ones.
void Clear(lua_State* state, int reference) {
  StackGuard guard(state);
  lua_rawgeti(state, LUA_REGISTRYINDEX, reference);
  lua_pushnil(state);
  while (lua_next(state, -2) != 0) {
    lua_pop(state, 1);
    // lua_next needs the key to go on, so a copy of it is used up by the raw set. Setting an
    // existing field to nil is allowed during a traversal; adding a field is not.
    lua_pushvalue(state, -1);
    lua_pushnil(state);
    lua_rawset(state, -4);
  }
  lua_pop(state, 1);
}

// The metamethods below hold no C++ objects: their Lua errors may unwind them.
const char* KeyText(lua_State* state, int index) {
  // The converted string stays on the stack, which keeps the returned pointer valid while
  // luaL_error formats its message. The key itself is not altered, even when it is a number.
  return luaL_tolstring(state, index, nullptr);
}

// Upvalues are members, getters and the class name. A method is returned as a function for the
// script to call; a property's getter is called here with the box. Reading ref.Valid misses in
// members, hits in getters and returns the getter's result. An unknown name is an error, not nil.
int InstanceIndex(lua_State* state) {
  lua_pushvalue(state, 2);
  if (lua_rawget(state, lua_upvalueindex(1)) != LUA_TNIL) return 1;
  lua_pop(state, 1);
  lua_pushvalue(state, 2);
  if (lua_rawget(state, lua_upvalueindex(2)) == LUA_TNIL) {
    return luaL_error(state, "%s has no member '%s'", lua_tostring(state, lua_upvalueindex(3)),
                      KeyText(state, 2));
  }
  lua_pushvalue(state, 1);
  lua_call(state, 1, 1);
  return 1;
}

// Upvalues are setters, getters and the class name. The getters are consulted only to tell a
// read-only property from an unknown name.
int InstanceNewIndex(lua_State* state) {
  lua_pushvalue(state, 2);
  if (lua_rawget(state, lua_upvalueindex(1)) != LUA_TNIL) {
    lua_pushvalue(state, 1);
    lua_pushvalue(state, 3);
    lua_call(state, 2, 0);
    return 0;
  }
  lua_pushvalue(state, 2);
  if (lua_rawget(state, lua_upvalueindex(2)) != LUA_TNIL) {
    return luaL_error(state, "property '%s' of %s is read-only", KeyText(state, 2),
                      lua_tostring(state, lua_upvalueindex(3)));
  }
  return luaL_error(state, "%s has no member '%s'", lua_tostring(state, lua_upvalueindex(3)),
                    KeyText(state, 2));
}

// Upvalues are the static getters and the class name. Lua calls __index only for keys absent from
// the class table, so static functions never come through here. A static getter takes no
// arguments.
int StaticIndex(lua_State* state) {
  lua_pushvalue(state, 2);
  if (lua_rawget(state, lua_upvalueindex(1)) == LUA_TNIL) {
    return luaL_error(state, "%s has no static member '%s'",
                      lua_tostring(state, lua_upvalueindex(2)), KeyText(state, 2));
  }
  lua_call(state, 0, 1);
  return 1;
}

// Upvalues are the static setters, static getters and class name. It runs only for keys the class
// table lacks; the setter receives the new value alone, as there is no object.
int StaticNewIndex(lua_State* state) {
  lua_pushvalue(state, 2);
  if (lua_rawget(state, lua_upvalueindex(1)) != LUA_TNIL) {
    lua_pushvalue(state, 3);
    lua_call(state, 1, 0);
    return 0;
  }
  lua_pushvalue(state, 2);
  if (lua_rawget(state, lua_upvalueindex(2)) != LUA_TNIL) {
    return luaL_error(state, "property '%s' of %s is read-only", KeyText(state, 2),
                      lua_tostring(state, lua_upvalueindex(3)));
  }
  return luaL_error(state, "cannot add '%s' to class %s", KeyText(state, 2),
                    lua_tostring(state, lua_upvalueindex(3)));
}

void PushName(lua_State* state, const std::string& name) {
  lua_pushlstring(state, name.data(), name.size());
}

// Gives the class table on top of the stack its metatable: static properties, name, type.
void SetClassMetatable(lua_State* state, const ClassBinding& binding) {
  StackGuard guard(state);
  int classTable = lua_gettop(state);
  lua_newtable(state);
  int getters = lua_gettop(state);
  lua_newtable(state);
  int setters = lua_gettop(state);
  for (const PropertyEntry& property : binding.staticProperties) {
    SetClosure(state, getters, property.name, property.getter, property.getterPayload,
               binding.FullName(), false);
    // Without a setter the name stands in the getters alone, which is how StaticNewIndex
    // recognises a read-only property.
    if (property.setter != nullptr) {
      SetClosure(state, setters, property.name, property.setter, property.setterPayload,
                 binding.FullName(), false);
    }
  }
  lua_createtable(state, 0, 5);
  PushName(state, binding.FullName());
  lua_setfield(state, -2, "__name");
  // With __metatable set to false, a script's getmetatable returns false and its setmetatable
  // raises an error.
  lua_pushboolean(state, 0);
  lua_setfield(state, -2, "__metatable");
  // The key is an address pushed as light userdata, so it cannot collide with the string-named
  // metamethods.
  lua_pushlightuserdata(state, const_cast<TypeInfo*>(binding.type));
  lua_rawsetp(state, -2, ValueConversion::TypeKey());
  lua_pushvalue(state, getters);
  PushName(state, binding.FullName());
  lua_pushcclosure(state, &StaticIndex, 2);
  lua_setfield(state, -2, "__index");
  lua_pushvalue(state, setters);
  lua_pushvalue(state, getters);
  PushName(state, binding.FullName());
  lua_pushcclosure(state, &StaticNewIndex, 3);
  lua_setfield(state, -2, "__newindex");
  lua_setmetatable(state, classTable);
  // Pops the getters and setters; from here on only the closures' upvalues keep them alive.
  lua_pop(state, 2);
}

void PushInstanceMetatable(lua_State* state, const InstalledClass& installed) {
  StackGuard guard(state, 1);
  const std::string& name = installed.Binding().FullName();
  lua_createtable(state, 0, 7);
  PushName(state, name);
  lua_setfield(state, -2, "__name");
  lua_pushboolean(state, 0);
  lua_setfield(state, -2, "__metatable");
  // The push order must match the upvalue numbers in InstanceIndex: members, getters, name. The
  // references must already exist, so InstallClass creates the three tables first.
  lua_rawgeti(state, LUA_REGISTRYINDEX, installed.members);
  lua_rawgeti(state, LUA_REGISTRYINDEX, installed.getters);
  PushName(state, name);
  lua_pushcclosure(state, &InstanceIndex, 3);
  lua_setfield(state, -2, "__index");
  // InstanceNewIndex expects setters first, then getters, then the name.
  lua_rawgeti(state, LUA_REGISTRYINDEX, installed.setters);
  lua_rawgeti(state, LUA_REGISTRYINDEX, installed.getters);
  PushName(state, name);
  lua_pushcclosure(state, &InstanceNewIndex, 3);
  lua_setfield(state, -2, "__newindex");
  lua_pushcfunction(state, &ObjectBox::MetaToString);
  lua_setfield(state, -2, "__tostring");
  lua_pushcfunction(state, &ObjectBox::MetaEquals);
  lua_setfield(state, -2, "__eq");
  // Lua marks a userdata for finalization when its metatable is set, so __gc has to be in place
  // before the first box gets this table.
  lua_pushcfunction(state, &ObjectBox::MetaCollect);
  lua_setfield(state, -2, "__gc");
}

// Bases before interfaces, nearest first.
std::vector<const TypeInfo*> AncestorsOf(const TypeInfo& type) {
  // Breadth-first, without the type itself. If D has base B and interface I, and B has base A, the
  // order is B, I, A.
  std::vector<const TypeInfo*> order;
  std::deque<const TypeInfo*> pending{&type};
  while (!pending.empty()) {
    const TypeInfo* current = pending.front();
    pending.pop_front();
    for (const auto* related : {&current->Bases(), &current->Interfaces()}) {
      for (const TypeInfo* ancestor : *related) {
        // An ancestor reached by several paths keeps its first, nearest place.
        if (std::find(order.begin(), order.end(), ancestor) != order.end()) continue;
        order.push_back(ancestor);
        pending.push_back(ancestor);
      }
    }
  }
  return order;
}

// `source` must be the binding of an installed class, not a declaration, because the new closures
// point at its payloads. Callers pass the class's own binding first, then its ancestors' with
// `onlyIfAbsent` set.
void AddMembers(lua_State* state, const InstalledClass& target, const ClassBinding& source,
                bool onlyIfAbsent) {
  StackGuard guard(state);
  lua_rawgeti(state, LUA_REGISTRYINDEX, target.members);
  lua_rawgeti(state, LUA_REGISTRYINDEX, target.getters);
  lua_rawgeti(state, LUA_REGISTRYINDEX, target.setters);
  // Absolute index of the members table; getters and setters follow at +1 and +2.
  int members = lua_gettop(state) - 2;
  for (const FunctionEntry& method : source.methods) {
    SetClosure(state, members, method.name, method.thunk, method.payload, source.FullName(),
               onlyIfAbsent);
  }
  for (const PropertyEntry& property : source.properties) {
    SetClosure(state, members + 1, property.name, property.getter, property.getterPayload,
               source.FullName(), onlyIfAbsent);
    if (property.setter != nullptr) {
      SetClosure(state, members + 2, property.name, property.setter, property.setterPayload,
                 source.FullName(), onlyIfAbsent);
    }
  }
  lua_pop(state, 3);
}

}  // namespace

// Works in two passes: every new class is registered before any member table is filled, so the
// order of declarations does not matter. A class already installed is skipped with a warning and
// keeps its first binding.
void ClassRegistry::Install(lua_State* state, const Bindings& bindings) {
  StackGuard guard(state);
  for (const auto& binding : bindings.Enums()) InstallEnum(state, *binding);
  for (const auto& binding : bindings.Classes()) {
    if (mClasses.count(binding->type) != 0) {
      Console::LogWarning("script bindings: " + binding->FullName() + " is installed already");
      continue;
    }
    InstallClass(state, *binding);
  }
  // A type cached with a base class may now have a nearer match among the new classes.
  mForObject.clear();
  // Covers classes from earlier installs too, as they may have gained an ancestor.
  for (auto& [type, installed] : mClasses) {
    if (installed->HasMembers()) Rebuild(state, *installed);
  }
}

void ClassRegistry::InstallEnum(lua_State* state, const EnumBinding& binding) {
  StackGuard guard(state);
  if (!PushPath(state, binding.fullName)) {
    Console::LogError("script bindings: " + binding.fullName +
                      " is taken by a value that is not a table");
    return;
  }
  for (const auto& [name, value] : binding.values) {
    PushName(state, name);
    lua_pushinteger(state, static_cast<lua_Integer>(value));
    lua_rawset(state, -3);
  }
  lua_pop(state, 1);
  mEnumNames[binding.type] = binding.fullName;
  // Stores a copy, so later additions to the declaring Bindings do not reach it.
  mEnumOrder.push_back(std::make_shared<EnumBinding>(binding));
}

void ClassRegistry::InstallClass(lua_State* state, const ClassBinding& declared) {
  // A copy: later additions to the declaring Bindings must not move what closures point at.
  auto binding = std::make_shared<const ClassBinding>(declared);
  StackGuard guard(state);
  // The table may exist already: installing "A.B" before "A" makes a plain table A, which then
  // becomes A's class table and keeps B.
  if (!PushPath(state, binding->FullName())) {
    Console::LogError("script bindings: " + binding->FullName() +
                      " is taken by a value that is not a table");
    return;
  }
  auto installed = std::make_unique<InstalledClass>(binding);
  int classTable = lua_gettop(state);
  SetClassMetatable(state, *binding);
  // The metatable is already set, but SetClosure writes raw, so StaticNewIndex does not reject
  // these names.
  for (const FunctionEntry& function : binding->statics) {
    SetClosure(state, classTable, function.name, function.thunk, function.payload,
               binding->FullName(), false);
  }
  installed->classTable = luaL_ref(state, LUA_REGISTRYINDEX);
  // These tables must come before the metatable, which captures them; a class with boxes therefore
  // needs members as well.
  if (installed->HasMembers()) {
    installed->members = NewRef(state);
    installed->getters = NewRef(state);
    installed->setters = NewRef(state);
  }
  if (installed->HasBoxes()) {
    PushInstanceMetatable(state, *installed);
    installed->metatable = luaL_ref(state, LUA_REGISTRYINDEX);
  }
  mClassOrder.push_back(binding);
  mClasses.emplace(binding->type, std::move(installed));
}

// Clearing first matters when a nearer ancestor arrives later: if D had copied M from A and B now
// sits between them with its own M, the old entry would count as taken and hide B's.
void ClassRegistry::Rebuild(lua_State* state, InstalledClass& installed) {
  Clear(state, installed.members);
  Clear(state, installed.getters);
  Clear(state, installed.setters);
  AddMembers(state, installed, installed.Binding(), false);
  installed.isGone = installed.Binding().isGone;
  // Nearest first and filling gaps only, so the closest declaration of a name wins. The gone check
  // follows the same rule: the class's own, else the first one found among its ancestors.
  for (const TypeInfo* ancestor : AncestorsOf(installed.Type())) {
    const InstalledClass* bound = Exact(*ancestor);
    // An ancestor that is not installed is passed over, yet its own ancestors are still in the
    // list and contribute.
    if (bound == nullptr || !bound->HasMembers()) continue;
    AddMembers(state, installed, bound->Binding(), true);
    if (installed.isGone == nullptr) installed.isGone = bound->Binding().isGone;
  }
}

const InstalledClass* ClassRegistry::Exact(const TypeInfo& type) const {
  auto it = mClasses.find(&type);
  return it == mClasses.end() ? nullptr : it->second.get();
}

// Finds the class whose metatable fits an object of this type: the nearest installed Object class
// along the chain of first bases. Interfaces and further bases are not searched. An unbound C
// whose first base B is bound yields B, cached under C until the next Install.
const InstalledClass* ClassRegistry::ForObject(const TypeInfo& type) {
  auto cached = mForObject.find(&type);
  if (cached != mForObject.end()) return cached->second;
  const InstalledClass* found = nullptr;
  for (const TypeInfo* current = &type; current != nullptr && found == nullptr;) {
    const InstalledClass* bound = Exact(*current);
    if (bound != nullptr && bound->Binding().kind == ClassKind::Object) found = bound;
    current = current->Bases().empty() ? nullptr : current->Bases().front();
  }
  assert(found != nullptr && "Engine.Object is always installed");
  mForObject.emplace(&type, found);
  return found;
}

}  // namespace Engine::Script
