#pragma once
// Test helpers: a cpp-httplib server on 127.0.0.1 with a port of the system's choosing, run on
// its own thread, and a gate that handlers wait at until the test lets them through.

#include <httplib.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/testing/local_server.h"
#include "engine/testing/temp_folder.h"
#include "engine/web/web_request.h"

namespace Engine {

inline void PrintTo(WebRequestResult result, std::ostream* out) {
  *out << ResultName(result);
}
inline void PrintTo(WebNetworkError error, std::ostream* out) {
  *out << NetworkErrorName(error);
}

}  // namespace Engine

namespace WebTest {

using Engine::Testing::Gate;
using Engine::Testing::kPatience;
using Engine::Testing::LocalServer;
using Engine::Testing::UnusedPort;
using TempDir = Engine::Testing::TempFolder;

}  // namespace WebTest
