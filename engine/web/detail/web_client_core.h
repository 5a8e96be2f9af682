#pragma once
// The main-thread side of a WebClient (internal to the module). It keeps every request that was
// sent and has not completed, keyed by its transfer; a completion posted by the network thread
// finds its request here, or finds nothing because the request was disposed meanwhile, and then
// calls nobody. Completions hold the core weakly, so those that outlive the client do nothing.
// Each running transfer owes the queue its completion under a ticket, which a cancel withdraws.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/main_thread_queue.h"
#include "engine/io/package.h"
#include "engine/web/detail/network_loop.h"
#include "engine/web/detail/transfer.h"
#include "engine/web/web_request.h"

namespace Engine {

class WebClientCore : public std::enable_shared_from_this<WebClientCore> {
 public:
  explicit WebClientCore(MainThreadQueue& completions);
  ~WebClientCore();
  WebClientCore(const WebClientCore&) = delete;
  WebClientCore& operator=(const WebClientCore&) = delete;

  // Main thread.
  void Send(std::shared_ptr<WebRequest> request);
  void Cancel(const std::shared_ptr<Transfer>& transfer);
  std::size_t RunningCount() const { return mRunning.size(); }
  void ServePackage(std::string root, Package package);
  std::optional<PackageSource> PackageSourceFor(const std::string& url) const;
  void TrustOnlyAuthorities(std::filesystem::path pemFile);
  const std::filesystem::path& Authorities() const { return mAuthorities; }

  // Any thread; returns once the transfer has ended.
  void RunBlocking(std::shared_ptr<Transfer> transfer);

 private:
  void Deliver(const std::shared_ptr<Transfer>& transfer);
  MainThreadQueue::Ticket ExpectCompletion(const Transfer& transfer, const WebRequest& request);
  void WithdrawCompletion(const Transfer& transfer);

  MainThreadQueue& mCompletions;
  std::string mPackageRoot;
  std::optional<Package> mPackage;
  std::filesystem::path mAuthorities;  // empty: the platform's store
  std::unordered_map<const Transfer*, std::shared_ptr<WebRequest>> mRunning;
  std::unordered_map<const Transfer*, MainThreadQueue::Ticket> mTickets;
  NetworkLoop mLoop;  // last, so that it stops first
};

}  // namespace Engine
