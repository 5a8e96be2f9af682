#pragma once
// A domain with every registration of the script host (without the root's own) and one test
// module, "Test.Script", for tests that need no resources; the console is captured meanwhile.
//
//   Framework::Testing::HostDomain host(R"(local S = {} function S.Run() ... end return S)");
//   host.Call("Run");

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/console.h"
#include "engine/script/script_domain.h"
#include "framework/host/interpreter_entry.h"
#include "framework/testing/script_sources.h"

namespace Framework::Testing {

class HostDomain {
 public:
  // `modules` join the test module in the package.
  explicit HostDomain(const std::string& script, bool withGameEntry = false, Sources modules = {});
  ~HostDomain();
  HostDomain(const HostDomain&) = delete;
  HostDomain& operator=(const HostDomain&) = delete;

  template <class R = void, class... A>
  R Call(const char* function, A&&... args) {
    return mDomain.CallStatic<R>("Test.Script", function, std::forward<A>(args)...);
  }

  Engine::Script::ScriptDomain& Domain() { return mDomain; }
  const Engine::CaptureSink& Log() const { return *mLog; }

 private:
  std::shared_ptr<Engine::CaptureSink> mLog;
  bool mStandardOutput;
  Engine::Script::ScriptDomain mDomain;
};

}  // namespace Framework::Testing
