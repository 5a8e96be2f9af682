#pragma once
// The game-server client: each message goes out as one POST of a client envelope (head from
// ServerInfo and the client clock, one body) on the application pipeline, so requests run one
// after another in the order sent. The server envelope of a successful reply synchronises
// ServerTime and has its bodies dispatched in order; every request, successful or not, reports
// to NetworkManager's Success callback.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/async/async_op_ref.h"
#include "framework/net/http_request.h"
#include "framework/net/i_network_client.h"
#include "framework/net/net_msg_handler.h"

namespace Framework {

class HttpClient final : public INetworkClient, public std::enable_shared_from_this<HttpClient> {
 public:
  HttpClient() = default;
  // Gives back the reference to the last request; a reply that arrives later is not dispatched.
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Keeps a copy of the addresses.
  void Connect(std::span<const std::string> addresses) override;
  // The port is not used: an address carries its own.
  void Connect(const std::string& address, int port) override;
  void Disconnect() override {}
  // Sends the message's encoding under the id of its short class name.
  void Send(const IMessage& message) override;
  void Send(std::int32_t msgId, std::span<const std::uint8_t> data) override;
  NetMsgHandler& MsgHandler() override { return mMsgHandler; }

  const std::vector<std::string>& Urls() const { return mUrls; }

 private:
  void OnResponse(const HttpRequest& request);

  NetMsgHandler mMsgHandler;
  AsyncOpRef mRefRequest;
  std::vector<std::string> mUrls;
};

}  // namespace Framework
