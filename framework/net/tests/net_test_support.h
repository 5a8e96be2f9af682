#pragma once
// Test helpers for the transport: a running application over an empty package in a temporary
// folder, with a frame step that also advances the application pipeline; a cpp-httplib server
// on 127.0.0.1 on a port of the system's choosing; a gate that handlers wait at.

#include <gtest/gtest.h>

#include <httplib.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/app/application.h"
#include "framework/async/app_loop.h"

namespace NetTests {

constexpr std::chrono::seconds kPatience{10};

class TestApp {
 public:
  TestApp() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "framework_net_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    mRoot = pattern;
    std::filesystem::create_directories(mRoot / "package");
    Engine::ApplicationOptions options;
    options.package = mRoot / "package";
    options.data = mRoot / "data";
    options.workerThreads = 1;
    auto made = Engine::Application::Create(options);
    if (!made.Ok()) throw std::runtime_error(made.Error().Message());
    mApp = std::move(*made);
    Framework::AppLoop::Reset();
  }

  ~TestApp() {
    Framework::AppLoop::Reset();
    mApp.reset();
    std::error_code error;
    std::filesystem::remove_all(mRoot, error);
  }

  Engine::Application& App() { return *mApp; }

  // One frame: completions first, then the application pipeline.
  void Frame() {
    mApp->GetRuntime().Frame(1.0 / 60);
    Framework::AppLoop::UpdatePipeline();
  }

  // Steps frames until `done` holds; while a web request runs, waits for its completion
  // rather than spinning. False when `maxFrames` pass first.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 100) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      Frame();
      if (done()) return true;
      if (mApp->GetWebClient().RunningCount() > 0) {
        mApp->GetRuntime().GetMainThreadQueue().WaitForTask(kPatience);
      }
    }
    return false;
  }

 private:
  std::filesystem::path mRoot;
  std::unique_ptr<Engine::Application> mApp;
};

class Gate {
 public:
  void OpenForGood() {
    {
      std::lock_guard lock(mMutex);
      mOpen = true;
    }
    mChanged.notify_all();
  }

  // False after the patience runs out, so that a failed test still ends.
  bool Pass() {
    std::unique_lock lock(mMutex);
    return mChanged.wait_for(lock, kPatience, [this] { return mOpen; });
  }

 private:
  std::mutex mMutex;
  std::condition_variable mChanged;
  bool mOpen = false;
};

class LoopbackServer {
 public:
  LoopbackServer() { mServer.set_keep_alive_max_count(1); }
  ~LoopbackServer() { Stop(); }

  httplib::Server& Routes() { return mServer; }

  // Returns once the accept loop runs, so that a stop is never lost.
  void Start() {
    mPort = mServer.bind_to_any_port("127.0.0.1");
    mThread = std::thread([this] { mServer.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!mServer.is_running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
  }

  void Stop() {
    if (!mThread.joinable()) return;
    mServer.stop();
    mThread.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
  }

 private:
  httplib::Server mServer;
  int mPort = 0;
  std::thread mThread;
};

// A loopback address that nothing listens on: a port bound by the system's choice, then freed.
inline std::string RefusingUrl() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(socket);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
}

}  // namespace NetTests
