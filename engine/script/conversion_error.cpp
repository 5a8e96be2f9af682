/*
 * Builds the text of conversion failures, naming a bound object by its class where Lua would only
 * say userdata.
 */
#include "engine/script/conversion_error.h"

#include "engine/script/object_box.h"

namespace Engine::Script {

ConversionError ConversionError::Expected(lua_State* state, int index, std::string_view what) {
  return ConversionError(std::string(what) + " expected, got " + TypeNameAt(state, index));
}

std::string ConversionError::TypeNameAt(lua_State* state, int index) {
  if (const ObjectBox* box = ObjectBox::Test(state, index)) {
    // Tested first, because a released box is named from the type it keeps and its object stays
    // untouched.
    if (box->IsReleased()) return "released " + box->type->FullName();
    return box->object != nullptr ? box->object->GetType().FullName() : box->type->FullName();
  }
  if (lua_type(state, index) == LUA_TNUMBER)
    return lua_isinteger(state, index) ? "integer" : "number";
  return luaL_typename(state, index);
}

}  // namespace Engine::Script
