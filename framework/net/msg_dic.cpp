/*
 * Maps protocol ids to type descriptions held by pointer, so a registered type must outlive its
 * entry here.
 */
#include "framework/net/detail/msg_dic.h"

namespace Framework {

void MsgDic::Register(std::int32_t msgId, const Engine::TypeInfo& type) {
  mTypes.try_emplace(msgId, &type);
}

const Engine::TypeInfo* MsgDic::Find(std::int32_t msgId) const {
  auto found = mTypes.find(msgId);
  return found == mTypes.end() ? nullptr : found->second;
}

}  // namespace Framework
