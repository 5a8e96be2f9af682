/*
 * Makes MsgHelper::Serialize callable from scripts as a static method taking one argument,
 * message.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/net/msg_helper.h"

namespace Framework::HostBindings {

void BindMsgHelper(Bindings& bindings) {
  bindings.Class<MsgHelper>().StaticMethod("Serialize", &MsgHelper::Serialize, {"message"});
}

}  // namespace Framework::HostBindings
