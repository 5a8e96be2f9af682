/*
 * Delivers message bytes by protocol id through two independent tables: lists of typed handlers,
 * and a registration count per script-handled id. Dispatching a body tries the typed handlers
 * first and then the script, so an id in both tables is delivered to both. A parse error in the
 * typed half leaves as an exception, and the script callback is then not reached.
 */
#include "framework/net/net_msg_handler.h"

#include <cassert>

#include "framework/net/message_parse_error.h"
#include "framework/net/msg_helper.h"
#include "framework/net/msg_util.h"

namespace Framework {

void NetMsgHandler::RegisterAction(const Engine::TypeInfo& type, const MsgAction& action) {
  if (!action) return;
  const std::int32_t msgId = MsgUtil::MsgId(type.Name());
  // Done before mActions is touched, so an unusable class throws without leaving an empty handler
  // list behind.
  MsgHelper::Register(msgId, type);
  std::shared_ptr<Actions>& actions = mActions[msgId];
  if (!actions) actions = std::make_shared<Actions>();
  actions->Add(action);
}

void NetMsgHandler::UnregisterAction(const Engine::TypeInfo& type, const MsgAction& action) {
  auto found = mActions.find(MsgUtil::MsgId(type.Name()));
  if (found == mActions.end()) return;
  found->second->RemoveLast(action);
  // Dropping the empty list lets Dispatch return false for this id instead of decoding a message
  // for nobody.
  if (found->second->IsEmpty()) mActions.erase(found);
}

void NetMsgHandler::RegisterHotfixAction(std::int32_t msgId, const HotfixAction& action) {
  if (!mHotfixAction) mHotfixAction = action;
  // Counts even when the callback was ignored, so each registration needs its own unregistration:
  // after two registrations and one removal the count is 1 and the id is still handled.
  ++mHotfixMsgIds[msgId];
}

void NetMsgHandler::UnregisterHotfixAction(std::int32_t msgId) {
  auto found = mHotfixMsgIds.find(msgId);
  if (found == mHotfixMsgIds.end()) return;
  if (--found->second <= 0) mHotfixMsgIds.erase(found);
}

void NetMsgHandler::Dispatch(const Msg::PbBody& body) {
  const std::int32_t msgId = body.Pid();
  Dispatch(msgId, body.Body());
  // Read again: a typed handler may have refilled the body.
  DispatchHotfix(msgId, body.Body());
}

bool NetMsgHandler::Dispatch(std::int32_t msgId, std::span<const std::uint8_t> data) {
  auto found = mActions.find(msgId);
  if (found == mActions.end()) return false;
  const std::shared_ptr<Actions> actions = found->second;
  std::shared_ptr<IMessage> message = MsgHelper::Acquire(msgId);
  assert(message && "RegisterAction registers the class of every id it adds");
  try {
    message->MergeFromBytes(data);
  } catch (const MessageParseError&) {
    // No handler has seen the object yet, so it can go back to the pool. After Invoke it could
    // not, as a handler may have kept it.
    MsgHelper::Release(std::move(message));
    throw;
  }
  actions->Invoke(message);
  return true;
}

bool NetMsgHandler::DispatchHotfix(std::int32_t msgId, std::span<const std::uint8_t> data) {
  if (!mHotfixMsgIds.contains(msgId)) return false;
  if (mHotfixAction) mHotfixAction(msgId, Engine::Bytes(data.begin(), data.end()));
  return true;
}

}  // namespace Framework
