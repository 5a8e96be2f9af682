/*
 * Forwards the client's public calls to a shared WebClientCore, which requests refer to only
 * weakly, so a request that outlives the client finds no core to cancel on.
 */
#include "engine/web/web_client.h"

#include "engine/web/detail/web_client_core.h"

namespace Engine {

WebClient::WebClient(MainThreadQueue& completions)
    : mCore(std::make_shared<WebClientCore>(completions)) {}

WebClient::~WebClient() = default;

void WebClient::ServePackage(std::string root, Package package) {
  mCore->ServePackage(std::move(root), std::move(package));
}

void WebClient::TrustOnlyAuthorities(std::filesystem::path pemFile) {
  mCore->TrustOnlyAuthorities(std::move(pemFile));
}

std::size_t WebClient::RunningCount() const {
  return mCore->RunningCount();
}

}  // namespace Engine
