#pragma once
// Routes each body of a server reply by protocol id: to the typed handlers of the message class
// registered for the id (with a decoded, pooled message object) and to the script's one
// callback (with a copy of the bytes). A body whose id is registered nowhere is dropped.
//
//   handler.RegisterAction<Msg::PbHead>(onHead);        // id = MsgId("PbHead")
//   handler.RegisterHotfixAction(MsgUtil::MsgId("LoginReply"), scriptCallback);
//   for (const auto& body : reply->Bodies()) handler.Dispatch(*body);
//
// Main thread only. Handlers may register and unregister while a dispatch runs; the change
// takes effect from the next body.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>

#include "engine/core/delegate.h"
#include "engine/core/multicast_delegate.h"
#include "engine/core/type_info.h"
#include "engine/core/value.h"
#include "framework/net/i_message.h"
#include "framework/net/pb_body.h"

namespace Framework {

class NetMsgHandler {
 public:
  // Receives the decoded message; it may keep it, the pool does not take it back.
  using MsgAction = Engine::Delegate<void(const std::shared_ptr<IMessage>&)>;
  // Receives the protocol id and its own copy of the body bytes.
  using HotfixAction = Engine::Delegate<void(std::int32_t, Engine::Bytes)>;

  NetMsgHandler() = default;
  NetMsgHandler(const NetMsgHandler&) = delete;
  NetMsgHandler& operator=(const NetMsgHandler&) = delete;

  // Appends `action` to the handlers of the id derived from the class's short name and
  // registers the class for that id. An empty action is ignored; a class that is not a
  // constructible message class throws FrameworkException.
  void RegisterAction(const Engine::TypeInfo& type, const MsgAction& action);
  // Removes the last registration of the same action; the class stays registered.
  void UnregisterAction(const Engine::TypeInfo& type, const MsgAction& action);
  template <class T>
  void RegisterAction(const MsgAction& action) {
    RegisterAction(T::StaticType(), action);
  }
  template <class T>
  void UnregisterAction(const MsgAction& action) {
    UnregisterAction(T::StaticType(), action);
  }

  // Counts the id as script-handled. The first callback given serves every script-handled
  // id; later ones are ignored.
  void RegisterHotfixAction(std::int32_t msgId, const HotfixAction& action);
  // Lowers the id's count, dropping the id at 0; the callback stays.
  void UnregisterHotfixAction(std::int32_t msgId);

  // The typed handlers, then the script callback, each with its own copy of the bytes.
  void Dispatch(const Msg::PbBody& body);
  // Decodes into a pooled object of the id's class and calls its handlers in registration
  // order; false when the id has none. Malformed bytes throw MessageParseError.
  bool Dispatch(std::int32_t msgId, std::span<const std::uint8_t> data);
  // Calls the script callback (when set); false when the id is not script-handled.
  bool DispatchHotfix(std::int32_t msgId, std::span<const std::uint8_t> data);

 private:
  using Actions = Engine::MulticastDelegate<void(const std::shared_ptr<IMessage>&)>;

  // Shared so that a dispatch keeps its list while a handler unregisters the last action.
  std::unordered_map<std::int32_t, std::shared_ptr<Actions>> mActions;
  HotfixAction mHotfixAction;
  std::unordered_map<std::int32_t, std::int32_t> mHotfixMsgIds;
};

}  // namespace Framework
