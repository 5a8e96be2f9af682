#pragma once
// Runs web requests on one network thread and hands their completions to a main-thread queue,
// so that every callback runs between frames on the main thread. Destroying the client aborts
// whatever still runs; those requests end as aborted and call nobody back.

#include <cstddef>
#include <filesystem>
#include <memory>

#include "engine/core/main_thread_queue.h"
#include "engine/io/package.h"

namespace Engine {

class WebClientCore;

class WebClient {
 public:
  explicit WebClient(MainThreadQueue& completions);
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Serves every request whose URL is `root` followed by "/" and a path from `package` rather
  // than the network, as the app's read-only asset folder is served on the device. `root` is
  // the text the platform reports for that folder. A path that would leave the package is an
  // invalid URL; a missing file answers 404. Set it up before the first request.
  void ServePackage(std::string root, Package package);

  // Trusts only the certificate authorities of this PEM file for https, instead of the
  // platform's store: a studio's own authority for its servers. Set it up before the first
  // request.
  void TrustOnlyAuthorities(std::filesystem::path pemFile);

  // Requests sent and neither completed back nor disposed yet (main thread).
  std::size_t RunningCount() const;

 private:
  friend class WebRequest;
  std::shared_ptr<WebClientCore> mCore;
};

}  // namespace Engine
