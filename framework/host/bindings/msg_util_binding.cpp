/*
 * Lets scripts look up a message id from a full message name, through the MsgId overload that
 * takes a string.
 */
#include <cstdint>
#include <string_view>

#include "framework/host/bindings/binding_list.h"
#include "framework/net/msg_util.h"

namespace Framework::HostBindings {

// The cast selects the overload by its exact signature.
void BindMsgUtil(Bindings& bindings) {
  using ByName = std::int32_t (*)(std::string_view);
  bindings.Class<MsgUtil>().StaticMethod("MsgId", static_cast<ByName>(&MsgUtil::MsgId),
                                         {"msgFullName"});
}

}  // namespace Framework::HostBindings
