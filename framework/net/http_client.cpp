/*
 * Wraps each outgoing message in a client envelope, posts it as a request of its own through
 * AppLoop and feeds the bodies of the reply to mMsgHandler. Connect only stores addresses; Send
 * copies them into the request, so a later Connect affects later sends alone. The reply callback
 * holds the client weakly, so the client must be owned by a shared_ptr, or its replies are
 * dropped.
 */
#include "framework/net/http_client.h"

#include "engine/core/console.h"
#include "framework/async/app_loop.h"
#include "framework/net/message_limits.h"
#include "framework/net/message_parse_error.h"
#include "framework/net/msg_helper.h"
#include "framework/net/msg_util.h"
#include "framework/net/nc_message.h"
#include "framework/net/network_manager.h"
#include "framework/net/ns_message.h"
#include "framework/net/server_info.h"
#include "framework/net/server_time.h"
#include "framework/services/utility_date_time.h"

namespace Framework {

namespace {

// One function for every request, so that each request holds the same subscriber.
void ReportSuccess(const std::shared_ptr<HttpRequest::Response>&, bool success) {
  // A copy: the callback may replace itself while it runs.
  if (const NetworkManager::SuccessCallback callback = NetworkManager::Success()) callback(success);
}

// Built once, when Send is called: a request that waits in the queue or moves on to another
// address still carries this client time. `data` is copied, so the caller's bytes need not outlive
// the call.
Engine::Bytes Envelope(std::int32_t msgId, std::span<const std::uint8_t> data) {
  auto head = MsgHelper::Acquire<Msg::PbHead>();
  head->SetSignature(ServerInfo::Signature());
  head->SetClientTime(Utility::DateTime::GetTimeStampMs());
  head->SetVersionCode(ServerInfo::VersionCode());
  head->SetVersionName(ServerInfo::VersionName());
  auto body = MsgHelper::Acquire<Msg::PbBody>();
  body->SetPid(msgId);
  body->SetBody(Engine::Bytes(data.begin(), data.end()));
  auto message = MsgHelper::Acquire<Msg::NcMessage>();
  message->SetHead(std::move(head));
  message->SetBody(std::move(body));
  return MsgHelper::Serialize(*message);
}

}  // namespace

HttpClient::~HttpClient() {
  mRefRequest.Release();
}

void HttpClient::Connect(std::span<const std::string> addresses) {
  mUrls.assign(addresses.begin(), addresses.end());
}

void HttpClient::Connect(const std::string& address, int) {
  mUrls = {address};
}

// The temporary encoding lives until the inner Send returns, which is long enough because Envelope
// copies it.
void HttpClient::Send(const IMessage& message) {
  Send(MsgUtil::MsgId(message), MsgHelper::Serialize(message));
}

void HttpClient::Send(std::int32_t msgId, std::span<const std::uint8_t> data) {
  auto request = HttpRequest::Create();
  request->SetUrls(mUrls);
  request->SetBinData(Envelope(msgId, data));
  // A reply larger than the message reader takes would be refused after being held whole.
  request->SetMaxResponseBytes(MessageLimits::kMaxMessageBytes);
  request->OnRequestComplete.Add(&ReportSuccess);
  mRefRequest.Release();
  // The queue's node holds the request while this runs; the client may be gone by then.
  mRefRequest = AppLoop::ExecuteAsyncOp(request, [client = weak_from_this(), sent = request.get()] {
    if (const auto live = client.lock()) live->OnResponse(*sent);
  });
}

void HttpClient::OnResponse(const HttpRequest& request) {
  const auto response = request.Result().AsObjectOf<HttpRequest::Response>();
  if (!response || response->Data().empty()) return;
  auto reply = MsgHelper::Acquire<Msg::NsMessage>();
  try {
    reply->MergeFromBytes(response->Data());
  } catch (const MessageParseError& error) {
    Engine::Console::LogError("the game server's reply from " + request.CurUrl() +
                              " is not a valid envelope: " + error.what());
    return;
  }
  // Comes before the dispatch, so handlers run with the server time already synchronised. An
  // envelope that failed to decode changes neither the time nor any handler's state.
  ServerTime::SynchronizeServerTimestamp(reply->ServerTime());
  for (const std::shared_ptr<Msg::PbBody>& body : reply->Bodies()) {
    // Caught body by body: if the second of three does not decode, the first and third are still
    // dispatched.
    try {
      mMsgHandler.Dispatch(*body);
    } catch (const MessageParseError& error) {
      Engine::Console::LogError("body " + std::to_string(body->Pid()) + " of the reply from " +
                                request.CurUrl() + " does not decode: " + error.what());
    }
  }
}

}  // namespace Framework
