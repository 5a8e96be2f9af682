#include "framework/net/msg_helper.h"

#include <string>

#include "framework/core/framework_exception.h"
#include "framework/net/detail/msg_dic.h"
#include "framework/net/detail/msg_parser.h"
#include "framework/net/detail/msg_pool.h"

ENGINE_REGISTER(Framework::MsgHelper, "Framework.MsgHelper", Framework, .AsStatic())

namespace Framework {

namespace {

// Kept for the whole run. Namespace-scope objects rather than function-local ones, since every
// message acquired and released passes here; they are constructed when this module loads, so
// before any module that uses them runs its own initialisers.
MsgDic sDic;
MsgPool sPool;
MsgParser sParser;

}  // namespace

void MsgHelper::Register(std::int32_t msgId, const Engine::TypeInfo& type) {
  if (!type.IsAssignableTo(IMessage::StaticType()) || !type.CanCreate()) {
    throw FrameworkException("not a message class with a parameterless constructor: " +
                             type.FullName());
  }
  sDic.Register(msgId, type);
}

std::shared_ptr<IMessage> MsgHelper::Acquire(const Engine::TypeInfo& type) {
  return sPool.Acquire(type);
}

std::shared_ptr<IMessage> MsgHelper::Acquire(std::int32_t msgId) {
  const Engine::TypeInfo* type = sDic.Find(msgId);
  return type ? sPool.Acquire(*type) : nullptr;
}

void MsgHelper::Release(std::shared_ptr<IMessage> message) {
  sPool.Release(std::move(message));
}

Engine::Bytes MsgHelper::Serialize(const IMessage& message) {
  return sParser.Serialize(message);
}

std::string_view MsgHelper::GetMsgName(std::int32_t msgId) {
  const Engine::TypeInfo* type = sDic.Find(msgId);
  return type ? std::string_view(type->FullName()) : std::string_view();
}

std::size_t MsgHelper::FreeCount(const Engine::TypeInfo& type) {
  return sPool.FreeCount(type);
}

}  // namespace Framework
