#pragma once
// What a Bind function declares about one class, independent of any interpreter: its static and
// instance functions, properties, and how its boxes behave. A domain installs it into Lua; the
// listing writes it out as annotations.

#include <cstdint>
#include <lua.hpp>
#include <string>
#include <vector>

#include "engine/core/type_info.h"
#include "engine/script/object_box.h"
#include "engine/script/payload.h"
#include "engine/script/type_naming.h"

namespace Engine::Script {

enum class ClassKind : std::uint8_t {
  Object,     // boxes hold a shared_ptr to an Engine::Object
  Value,      // boxes hold a copy
  Interface,  // its methods serve the Objects that implement it
  Static,     // a class table with static members only
};

// A parameter (or property) as the listing names it. Declared as "handler(e)", it is a callback
// named `handler` whose own parameter is named `e`.
struct ParamDoc {
  std::string name;
  TypeDescriber type;
  std::vector<std::string> callbackParams{};

  static ParamDoc Declared(const std::string& declared, TypeDescriber type);
};

struct FunctionEntry {
  std::string name;
  lua_CFunction thunk = nullptr;
  Detail::Payload payload{};
  std::vector<ParamDoc> params;
  TypeDescriber result = nullptr;  // null for none
};

struct PropertyEntry {
  std::string name;
  TypeDescriber type = nullptr;
  std::vector<std::string> callbackParams;
  lua_CFunction getter = nullptr;
  Detail::Payload getterPayload{};
  lua_CFunction setter = nullptr;  // null for read-only
  Detail::Payload setterPayload{};
};

struct ClassBinding {
  ClassBinding(const TypeInfo& classType, ClassKind classKind)
      : type(&classType), kind(classKind) {}

  const std::string& FullName() const { return type->FullName(); }

  const TypeInfo* type;
  ClassKind kind;
  std::vector<FunctionEntry> statics;
  std::vector<FunctionEntry> methods;
  std::vector<PropertyEntry> staticProperties;
  std::vector<PropertyEntry> properties;
  ObjectBox::GoneCheck isGone = nullptr;
  void* (*fromObject)(Object*) = nullptr;                        // Object classes
  std::string (*toString)(const ObjectBox&) = nullptr;           // value classes
  bool (*equals)(const ObjectBox&, const ObjectBox&) = nullptr;  // value classes
};

}  // namespace Engine::Script
