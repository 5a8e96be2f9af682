#include <cstddef>
#include <cstdint>
#include <exception>
#include <lua.hpp>
#include <string_view>

#include "engine/script/function_thunk.h"
#include "engine/script/object_box.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/net/i_message.h"
#include "framework/net/msg_util.h"

namespace Framework::HostBindings {

namespace {

std::string DescribeNameOrMessage(const Engine::Script::TypeNaming& naming) {
  return "string|" + naming.Class(IMessage::StaticType());
}

// False, with the error on the stack, when the argument is no message.
bool PushIdOfMessage(lua_State* state) {
  try {
    const IMessage& message = *Engine::Script::ObjectBox::Ref<IMessage>(state, 1);
    lua_pushinteger(state, MsgUtil::MsgId(message));
    return true;
  } catch (const std::exception& error) {
    lua_pushstring(state, error.what());
    return false;
  }
}

// MsgId(msgFullName) hashes the name as it is; MsgId(message) the name of the message's class
// (for a script message, its script class's full name).
int MsgId(lua_State* state) {
  if (lua_type(state, 1) == LUA_TSTRING) {
    std::size_t length = 0;
    const char* name = lua_tolstring(state, 1, &length);
    lua_pushinteger(state, MsgUtil::MsgId(std::string_view(name, length)));
    return 1;
  }
  return PushIdOfMessage(state) ? 1 : Engine::Script::Detail::RaiseError(state);
}

}  // namespace

void BindMsgUtil(Bindings& bindings) {
  bindings.Class<MsgUtil>().RawStaticMethod("MsgId", &MsgId,
                                            {{"msgFullNameOrMessage", &DescribeNameOrMessage}},
                                            &Engine::Script::DescribeType<std::int32_t>);
}

}  // namespace Framework::HostBindings
