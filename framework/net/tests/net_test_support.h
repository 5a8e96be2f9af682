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

using TestApp = Framework::Testing::PipelineTestApp;

using Engine::Testing::Gate;
using LoopbackServer = Engine::Testing::LocalServer;

// A loopback address that nothing listens on.
inline std::string RefusingUrl() {
  return "http://127.0.0.1:" + std::to_string(Engine::Testing::UnusedPort()) + "/";
}

}  // namespace NetTests
