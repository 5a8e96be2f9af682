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

#include "engine/testing/local_server.h"
#include "framework/testing/test_app.h"

namespace NetTests {

using Engine::Testing::kPatience;

// An app on an empty package whose frame also advances the application pipeline.
class TestApp : public Framework::Testing::TestApp {
 public:
  TestApp() : Framework::Testing::TestApp(Options()) {
    Launch();
    if (!Launched()) throw std::runtime_error("the app does not start");
  }

  // Steps frames until `done` holds; while a web request runs, waits for its completion
  // rather than spinning. False when `maxFrames` pass first.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 100) {
    return RunUntil(done, maxFrames);
  }

 private:
  static Framework::Testing::TestAppOptions Options() {
    Framework::Testing::TestAppOptions options;
    options.loop = Framework::Testing::FrameLoop::Pipeline;
    return options;
  }
};

using Engine::Testing::Gate;
using LoopbackServer = Engine::Testing::LocalServer;

// A loopback address that nothing listens on.
inline std::string RefusingUrl() {
  return "http://127.0.0.1:" + std::to_string(Engine::Testing::UnusedPort()) + "/";
}

}  // namespace NetTests
