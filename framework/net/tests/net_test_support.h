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
#include "engine/testing/local_server.h"
#include "engine/testing/step_until.h"
#include "framework/async/app_loop.h"

namespace NetTests {

using Engine::Testing::kPatience;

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
    return Engine::Testing::StepUntil(mApp->GetRuntime(), [this] { Frame(); }, done, maxFrames);
  }

 private:
  std::filesystem::path mRoot;
  std::unique_ptr<Engine::Application> mApp;
};

using Engine::Testing::Gate;
using LoopbackServer = Engine::Testing::LocalServer;

// A loopback address that nothing listens on.
inline std::string RefusingUrl() {
  return "http://127.0.0.1:" + std::to_string(Engine::Testing::UnusedPort()) + "/";
}

}  // namespace NetTests
