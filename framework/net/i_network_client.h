#pragma once
// What NetworkManager expects of the game-server client: where to send, sending a message or
// its encoded bytes by protocol id, and the dispatcher that routes the replies.

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/value.h"
#include "framework/net/i_message.h"
#include "framework/net/net_msg_handler.h"

namespace Framework {

class INetworkClient {
 public:
  virtual ~INetworkClient() = default;

  virtual void Connect(std::span<const std::string> addresses) = 0;
  virtual void Connect(const std::string& address, int port) = 0;
  virtual void Disconnect() = 0;
  virtual void Send(const IMessage& message) = 0;
  virtual void Send(std::int32_t msgId, std::span<const std::uint8_t> data) = 0;
  virtual NetMsgHandler& MsgHandler() = 0;
};

}  // namespace Framework
