#pragma once
// The game-server messaging front: owns the one client (from InitHttp to Destroy) and forwards
// sends and handler registrations to it. Before InitHttp a send reports failure through Success
// (or is dropped) and registrations are lost, so handlers register once the transport is open.
//
//   NetworkManager::InitHttp(serverUrls);
//   NetworkManager::SetSuccess([](bool ok) { ... });
//   NetworkManager::RegisterHotfixAction(MsgUtil::MsgId("LoginReply"), onReply);
//   NetworkManager::Send(MsgUtil::MsgId("LoginRequest"), bytes);
//
// Main thread only.

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/delegate.h"
#include "engine/core/type_builder.h"
#include "engine/core/type_info.h"
#include "framework/net/http_request.h"
#include "framework/net/i_message.h"
#include "framework/net/i_network_client.h"
#include "framework/net/net_msg_handler.h"

namespace Framework {

class NetworkManager {
  ENGINE_TYPE(NetworkManager)

 public:
  using SuccessCallback = Engine::Delegate<void(bool)>;
  using ResponseCallback =
      Engine::Delegate<void(const std::shared_ptr<Framework::HttpRequest::Response>&)>;

  NetworkManager() = delete;

  // Called with each game request's outcome; may be empty.
  static const SuccessCallback& Success();
  static void SetSuccess(SuccessCallback callback);

  // Makes a new HTTP client for `urls` the client; false, keeping the client there is, for an
  // empty array or one with an empty address (logged).
  static bool InitHttp(std::span<const std::string> urls);
  // Disconnects and forgets the client.
  static void Destroy();
  // Null before InitHttp and after Destroy.
  static INetworkClient* Client();

  // Without a client: Success(false) when it is set.
  static void Send(std::int32_t msgId, std::span<const std::uint8_t> data);
  // Without a client: nothing.
  static void Send(const IMessage& message);

  // Forwarded to the client's NetMsgHandler; without a client they do nothing.
  static void RegisterAction(const Engine::TypeInfo& type, const NetMsgHandler::MsgAction& action);
  static void UnregisterAction(const Engine::TypeInfo& type,
                               const NetMsgHandler::MsgAction& action);
  static void RegisterHotfixAction(std::int32_t msgId, const NetMsgHandler::HotfixAction& action);
  static void UnregisterHotfixAction(std::int32_t msgId);

  // A one-off GET of address?p=<escaped jsonAParams> over `urls` on the application pipeline,
  // outside the envelope protocol; `response` is called when it succeeds, not when it fails.
  static void HttpRequest(std::span<const std::string> urls, std::string jsonAParams,
                          ResponseCallback response);
};

}  // namespace Framework
