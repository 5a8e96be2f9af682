#include <cstdint>
#include <span>

#include "framework/host/bindings/binding_list.h"
#include "framework/host/script_callback.h"
#include "framework/net/network_manager.h"

namespace Framework::HostBindings {

namespace {

// The span only views data's bytes and holds no copy, so it must not be used after data is gone.
void Send(std::int32_t msgId, const Engine::Bytes& data) {
  NetworkManager::Send(msgId, std::span<const std::uint8_t>(data));
}

void RegisterHotfixAction(std::int32_t msgId, NetMsgHandler::HotfixAction action) {
  NetworkManager::RegisterHotfixAction(
      msgId, ScriptCallback::Guard(std::move(action), "NetworkManager hotfix action"));
}

// Lua cannot read a native callback back, so Success is set, not read.
void SetSuccess(NetworkManager::SuccessCallback callback) {
  NetworkManager::SetSuccess(ScriptCallback::Guard(std::move(callback), "NetworkManager.Success"));
}

}  // namespace

void BindNetworkManager(Bindings& bindings) {
  bindings.Class<NetworkManager>()
      .StaticMethod("Send", &Send, {"msgId", "data"})
      .StaticMethod("RegisterHotfixAction", &RegisterHotfixAction, {"msgId", "action(msgId, data)"})
      .StaticMethod("UnregisterHotfixAction", &NetworkManager::UnregisterHotfixAction, {"msgId"})
      .StaticProperty("Success(success)", &NetworkManager::Success, &SetSuccess)
      .StaticMethod("SetSuccess", &SetSuccess, {"callback(success)"});
}

}  // namespace Framework::HostBindings
