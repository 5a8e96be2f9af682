#pragma once
// Test support for anything that talks HTTP: a cpp-httplib server on 127.0.0.1 with a port of
// the system's choosing, run on its own thread; a gate that handlers wait at until the test lets
// them through; and a loopback port that nothing listens on.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/testing/patience.h"

namespace Engine::Testing {

class Gate {
 public:
  void Open(int passes = 1) {
    {
      std::lock_guard lock(mMutex);
      mPasses += passes;
    }
    mChanged.notify_all();
  }

  void OpenForGood() {
    {
      std::lock_guard lock(mMutex);
      mOpen = true;
    }
    mChanged.notify_all();
  }

  // True when let through; false after the patience runs out, so that a failed test still ends.
  bool Pass() {
    std::unique_lock lock(mMutex);
    if (!mChanged.wait_for(lock, kPatience, [this] { return mOpen || mPasses > 0; })) return false;
    if (!mOpen) --mPasses;
    return true;
  }

 private:
  std::mutex mMutex;
  std::condition_variable mChanged;
  int mPasses = 0;
  bool mOpen = false;
};

class LocalServer {
 public:
  explicit LocalServer(
      std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
      : mServer(std::move(server)) {
    // One request per connection, so that many parallel clients never wait on idle keep-alives.
    mServer->set_keep_alive_max_count(1);
  }

  ~LocalServer() { Stop(); }

  httplib::Server& Routes() { return *mServer; }

  // Returns once the accept loop runs: a stop that came before it would be lost, and the loop
  // would then wait for ever.
  void Start() {
    mPort = mServer->bind_to_any_port("127.0.0.1");
    mThread = std::thread([this] { mServer->listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!mServer->is_running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
  }

  void Stop() {
    if (!mThread.joinable()) return;
    mServer->stop();
    mThread.join();
  }

  std::string Url(const std::string& path, const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(mPort) + path;
  }

 private:
  std::unique_ptr<httplib::Server> mServer;
  int mPort = 0;
  std::thread mThread;
};

// A loopback port that nothing listens on: bound once by the system's choice, then released.
inline int UnusedPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(socket);
  return ntohs(address.sin_port);
}

}  // namespace Engine::Testing
