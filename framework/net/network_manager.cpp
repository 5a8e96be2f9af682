/*
 * Holds the current game-server client and passes sends and handler registrations through to it.
 * InitHttp installs a client and Destroy removes it. Handlers are registered with the client
 * present at that moment, whereas the Success callback is stored beside the client and outlasts
 * both calls. HttpRequest uses neither: its requests run on AppLoop and work without a client.
 */
#include "framework/net/network_manager.h"

#include <memory>

#include "engine/core/console.h"
#include "framework/async/app_loop.h"
#include "framework/net/http_client.h"

ENGINE_REGISTER(Framework::NetworkManager, "Framework.NetworkManager", Framework, .AsStatic())

namespace Framework {

namespace {

struct ManagerState {
  std::shared_ptr<INetworkClient> client;
  NetworkManager::SuccessCallback success;
};

// The function-local static is built on the first call, so code that runs during static
// initialisation also finds it ready.
ManagerState& State() {
  static ManagerState sState;
  return sState;
}

}  // namespace

const NetworkManager::SuccessCallback& NetworkManager::Success() {
  return State().success;
}

void NetworkManager::SetSuccess(SuccessCallback callback) {
  State().success = std::move(callback);
}

bool NetworkManager::InitHttp(std::span<const std::string> urls) {
  if (urls.empty()) return false;
  // A request stops reading its addresses at an empty one; with none left it would fail
  // without reporting to Success.
  for (std::size_t i = 0; i < urls.size(); ++i) {
    // One empty address rejects the whole array before any client is made: for {"a", "", "b"} the
    // log names address 1.
    if (urls[i].empty()) {
      Engine::Console::LogError("NetworkManager.InitHttp: game-server address " +
                                std::to_string(i) + " is empty; the transport stays as it was");
      return false;
    }
  }
  auto client = std::make_shared<HttpClient>();
  client->Connect(urls);
  // Installed only after Connect has returned, so an exception from Connect leaves the previous
  // client in place.
  State().client = std::move(client);
  return true;
}

void NetworkManager::Destroy() {
  // Taken out first: a client's teardown may reach the manager again.
  const std::shared_ptr<INetworkClient> client = std::move(State().client);
  // Client() is already null here, so a Send made during Disconnect takes the path without a
  // client, and a nested Destroy does nothing.
  if (client) client->Disconnect();
}

INetworkClient* NetworkManager::Client() {
  // The pointer is borrowed: the manager gives up its ownership at Destroy or at the next
  // successful InitHttp, so don't store it.
  return State().client.get();
}

void NetworkManager::Send(std::int32_t msgId, std::span<const std::uint8_t> data) {
  // The local shared_ptr keeps the client alive for the whole call, even if the call leads to
  // Destroy or InitHttp. The forwarding methods below do the same.
  if (const auto client = State().client) {
    client->Send(msgId, data);
  } else if (const SuccessCallback callback = State().success) {
    // Runs on a copy, so the callback may call SetSuccess without replacing the delegate being
    // executed.
    callback(false);
  }
}

void NetworkManager::Send(const IMessage& message) {
  if (const auto client = State().client) client->Send(message);
}

void NetworkManager::RegisterAction(const Engine::TypeInfo& type,
                                    const NetMsgHandler::MsgAction& action) {
  if (const auto client = State().client) client->MsgHandler().RegisterAction(type, action);
}

void NetworkManager::UnregisterAction(const Engine::TypeInfo& type,
                                      const NetMsgHandler::MsgAction& action) {
  if (const auto client = State().client) client->MsgHandler().UnregisterAction(type, action);
}

void NetworkManager::RegisterHotfixAction(std::int32_t msgId,
                                          const NetMsgHandler::HotfixAction& action) {
  if (const auto client = State().client) client->MsgHandler().RegisterHotfixAction(msgId, action);
}

void NetworkManager::UnregisterHotfixAction(std::int32_t msgId) {
  if (const auto client = State().client) client->MsgHandler().UnregisterHotfixAction(msgId);
}

void NetworkManager::HttpRequest(std::span<const std::string> urls, std::string jsonAParams,
                                 ResponseCallback response) {
  // The qualification is needed: inside this class the plain name HttpRequest means this method,
  // not the request class.
  auto request = Framework::HttpRequest::Create();
  request->SetUrls(urls);
  request->AddParam("p", std::move(jsonAParams));
  if (response) {
    // The lambda holds its own copy of the response callback, because the request outlives this
    // call. With an empty callback the request is still sent and its answer ignored.
    request->OnRequestComplete.Add(
        [response](const std::shared_ptr<Framework::HttpRequest::Response>& answer, bool success) {
          if (success) response(answer);
        });
  }
  // The queue's node holds the request until it has ended; nobody else needs a reference.
  AppLoop::ExecuteAsyncOp(std::move(request)).Release();
}

}  // namespace Framework
