#include "host_domain.h"

#include "framework/host/game_entry.h"
#include "framework/host/script_events.h"

namespace HostTest {

HostDomain::HostDomain(const std::string& script, bool withGameEntry, Sources modules)
    : mLog(std::make_shared<Engine::CaptureSink>()),
      mStandardOutput(Engine::Console::StandardOutput()) {
  Engine::Console::SetStandardOutput(false);
  Engine::Console::AddSink(mLog);
  Framework::InterpreterEntry::InitInterpreter(mDomain);
  if (withGameEntry) Game::GameEntry().OnInitInterpreter(mDomain);
  Sources sources = std::move(modules);
  sources.push_back(Module("Test.Script", script));
  EXPECT_TRUE(mDomain.LoadAssembly(Package(sources, Engine::Script::PackageFlavour::Stripped),
                                   Package(sources, Engine::Script::PackageFlavour::Debug)));
}

HostDomain::~HostDomain() {
  Framework::ScriptEvents::Clear();
  Engine::Console::RemoveSink(mLog);
  Engine::Console::SetStandardOutput(mStandardOutput);
}

}  // namespace HostTest
