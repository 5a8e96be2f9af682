/*
 * Builds a script domain for one test and redirects the console while it exists. The constructor
 * starts capturing before it registers the host and loads the scripts, so output from those steps
 * is captured too; the destructor restores the console.
 */
#include "framework/testing/host_domain.h"

#include "framework/host/game_entry.h"
#include "framework/host/script_events.h"

namespace Framework::Testing {

HostDomain::HostDomain(const std::string& script, bool withGameEntry, Sources modules)
    : mLog(std::make_shared<Engine::CaptureSink>()),
      mStandardOutput(Engine::Console::StandardOutput()) {
  Engine::Console::SetStandardOutput(false);
  Engine::Console::AddSink(mLog);
  InterpreterEntry::InitInterpreter(mDomain);
  if (withGameEntry) Game::GameEntry().OnInitInterpreter(mDomain);
  Sources sources = std::move(modules);
  sources.push_back(Module("Test.Script", script));
  // The same sources are compiled twice, stripped and with debug data. A failed load marks the
  // test as failed but does not stop construction.
  EXPECT_TRUE(mDomain.LoadAssembly(CompileScripts(sources, Engine::Script::PackageFlavour::Stripped),
                                   CompileScripts(sources, Engine::Script::PackageFlavour::Debug)));
}

HostDomain::~HostDomain() {
  // Runs while `mDomain` still exists, as members are destroyed after this body.
  ScriptEvents::Clear();
  Engine::Console::RemoveSink(mLog);
  Engine::Console::SetStandardOutput(mStandardOutput);
}

}  // namespace Framework::Testing
