#include "engine/web/detail/web_client_core.h"

#include <future>
#include <string>
#include <utility>

namespace Engine {

namespace {

// How diagnostics name a request: without the query, fragment or user part of its URL, which
// may carry identifiers and passwords.
std::string Described(const WebRequest& request) {
  std::string url = request.Url().substr(0, request.Url().find_first_of("?#"));
  const std::size_t authority = url.find("://");
  if (authority != std::string::npos) {
    const std::size_t start = authority + 3;
    const std::size_t at = url.find('@', start);
    if (at != std::string::npos && at < url.find('/', start)) url.erase(start, at + 1 - start);
  }
  return "web request " + request.Method() + " " + url;
}

}  // namespace

WebClientCore::WebClientCore(MainThreadQueue& completions) : mCompletions(completions) {}

WebClientCore::~WebClientCore() {
  for (auto& [transfer, request] : mRunning) request->Abort();
}

void WebClientCore::Send(std::shared_ptr<WebRequest> request) {
  std::shared_ptr<Transfer> transfer = request->mTransfer;
  const MainThreadQueue::Ticket ticket = ExpectCompletion(*transfer, *request);
  mRunning.emplace(transfer.get(), std::move(request));
  mLoop.Start(std::move(transfer), [core = weak_from_this(), &queue = mCompletions,
                                    ticket](std::shared_ptr<Transfer> done) {
    queue.Post(ticket, [core, done = std::move(done)] {
      if (auto live = core.lock()) live->Deliver(done);
    });
  });
}

void WebClientCore::Cancel(const std::shared_ptr<Transfer>& transfer) {
  mRunning.erase(transfer.get());
  WithdrawCompletion(*transfer);
  mLoop.Cancel(transfer);
}

MainThreadQueue::Ticket WebClientCore::ExpectCompletion(const Transfer& transfer,
                                                        const WebRequest& request) {
  const MainThreadQueue::Ticket ticket = mCompletions.Expect(Described(request));
  mTickets[&transfer] = ticket;
  return ticket;
}

// A cancel can cross the transfer's end on the network thread: then the completion is already
// posted, the withdrawal does nothing and the completion finds no request.
void WebClientCore::WithdrawCompletion(const Transfer& transfer) {
  const auto it = mTickets.find(&transfer);
  if (it == mTickets.end()) return;
  mCompletions.Withdraw(it->second);
  mTickets.erase(it);
}

void WebClientCore::ServePackage(std::string root, Package package) {
  while (!root.empty() && root.back() == '/') root.pop_back();
  mPackageRoot = std::move(root);
  mPackage = std::move(package);
}

std::optional<PackageSource> WebClientCore::PackageSourceFor(const std::string& url) const {
  // With the root "/assets", "/assets/a.png" gives "a.png", while "/assets2/a.png" goes to the
  // network.
  if (!mPackage || !url.starts_with(mPackageRoot)) return std::nullopt;
  const std::string_view rest = std::string_view(url).substr(mPackageRoot.size());
  if (!rest.empty() && rest.front() != '/') return std::nullopt;  // a sibling of the root
  return PackageSource{*mPackage, RelativePath::Parse(rest.empty() ? rest : rest.substr(1))};
}

void WebClientCore::TrustOnlyAuthorities(std::filesystem::path pemFile) {
  mAuthorities = std::move(pemFile);
}

void WebClientCore::RunBlocking(std::shared_ptr<Transfer> transfer) {
  // Shared with the network thread, which may still be inside set_value when the wait returns.
  auto ended = std::make_shared<std::promise<void>>();
  std::future<void> waiter = ended->get_future();
  mLoop.Start(std::move(transfer), [ended](std::shared_ptr<Transfer>) { ended->set_value(); });
  waiter.wait();
}

void WebClientCore::Deliver(const std::shared_ptr<Transfer>& transfer) {
  mTickets.erase(transfer.get());
  const auto it = mRunning.find(transfer.get());
  if (it == mRunning.end()) return;  // disposed after the transfer had ended
  std::shared_ptr<WebRequest> request = std::move(it->second);
  mRunning.erase(it);
  request->Complete();
}

}  // namespace Engine
