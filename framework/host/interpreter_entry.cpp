// All state of the host is one record. The script files are the two text assets themselves,
// kept with the load that holds them until Destroy. A generation number tells a load callback
// that arrives after Destroy (the pipeline holds its own reference) that its run is over.
#include "framework/host/interpreter_entry.h"

#include <any>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/assets/text_asset.h"
#include "engine/core/console.h"
#include "engine/script/script_error.h"
#include "framework/async/app_loop.h"
#include "framework/async/async_op_ref.h"
#include "framework/audio/sfx.h"
#include "framework/host/i_game_entry.h"
#include "framework/host/i_message_adapter.h"
#include "framework/host/script_events.h"
#include "framework/host/vector2.h"
#include "framework/net/i_message.h"
#include "framework/res/res_define.h"
#include "framework/res/res_manager.h"
#include "framework/sdk/ad_agent.h"
#include "framework/services/base_event.h"
#include "framework/services/utility.h"

ENGINE_REGISTER(Framework::InterpreterEntry, "Framework.InterpreterEntry", Framework, .AsStatic())

namespace Framework {

namespace {

using Engine::Script::ScriptDomain;
using Engine::Script::ScriptError;

// A non-null domain marks the host as started. Destroy resets what belongs to one run but keeps
// both hooks and the signer, so a later Startup uses them again.
struct HostState {
  std::unique_ptr<ScriptDomain> domain;
  AsyncOpRef resRef;
  std::shared_ptr<Engine::TextAsset> dll;
  std::shared_ptr<Engine::TextAsset> pdb;
  // Whether this run also asked for the debug file; if so, it is sub-result 1 of the load.
  bool loadedPdb = false;
  bool running = false;
  std::string startFailure;
  std::uint64_t generation = 0;
  InterpreterEntry::InitInterpreterHook onInitInterpreter;
  InterpreterEntry::AppSetupCompletedHook onAppSetupCompleted;
  std::optional<Engine::Script::SigningPublicKey> signer;
};

HostState& State() {
  static HostState sState;
  return sState;
}

bool IsDevelopmentBuild() {
  // With no application object the build counts as a release build, which is the stricter case for
  // unsigned packages.
  const Engine::Application* app = Engine::Application::Current();
  return app != nullptr && app->IsDevelopmentBuild();
}

std::string EntryMethod(std::string_view method) {
  return std::string(InterpreterEntry::EntryTypeName) + "." + std::string(method);
}

void FailStart(std::string problem) {
  // Logged before the move, which would leave the text unspecified.
  Engine::Console::LogError(problem);
  State().startFailure = std::move(problem);
}

// The resource manager calls back on success only; a failed load is reported from here.
void WatchLoad() {
  const AsyncOpRef& load = State().resRef;
  // Polled on each update until the load is finished or its reference is no longer valid; either
  // way the watcher then removes itself.
  if (load.Valid() && !load.Done()) return;
  if (load.Failed()) {
    FailStart("the script files could not be loaded (" + load.ToDesc() +
              "); the script does not start");
  }
  AppLoop::UnRegisterUpdate(&WatchLoad);
}

// Steps 1 to 9 of the registrations: everything but the root's own.
void RegisterShell(ScriptDomain& domain) {
  InterpreterEntry::InitBindings(domain);
  domain.RegisterCrossBindingAdaptor(std::make_shared<IMessageAdapter>());
  // Parsers whose factory makes script messages: the factory's result is the adapted message.
  domain.RegisterFunctionDelegate<std::shared_ptr<IMessage>>();
  // Lua tables convert to and from JSON in every domain, so the JSON mapper needs nothing.
  // The parameterless shape comes first: every per-frame callback and completion has it.
  domain.RegisterMethodDelegate<>();
  domain.RegisterMethodDelegate<std::shared_ptr<IMessage>>();
  domain.RegisterMethodDelegate<std::int32_t, Engine::Bytes>();
  domain.RegisterMethodDelegate<Engine::Script::ScriptObjectPtr>();
  domain.RegisterMethodDelegate<std::string>();
  domain.RegisterMethodDelegate<std::int64_t>();
  domain.RegisterMethodDelegate<std::uint32_t>();
  domain.RegisterMethodDelegate<BaseEvent&>();
  domain.RegisterMethodDelegate<SFX&>();
  domain.RegisterMethodDelegate<std::string, std::shared_ptr<Engine::Object>>();
  domain.RegisterMethodDelegate<std::int32_t>();
  domain.RegisterMethodDelegate<bool>();
  domain.RegisterFunctionDelegate<bool, Engine::Value>();
  domain.RegisterMethodDelegate<Sdk::AdAgent::EAgentState, std::string>();
  domain.RegisterMethodDelegate<Vector2>();
  // The engine's UI callbacks are delegates of the shapes above, so they need no converters.
}

}  // namespace

bool InterpreterEntry::Startup() {
  HostState& state = State();
  // The domain stays after a failed start as well, so Destroy must run before another Startup can
  // succeed.
  if (state.domain) {
    Engine::Console::LogError("InterpreterEntry.Startup: the script host has started already");
    return false;
  }
  // Created before the load begins, because the completion path uses the domain without checking
  // it for null.
  state.domain = std::make_unique<ScriptDomain>();
  LoadAssemblyRuntime();
  return true;
}

void InterpreterEntry::LoadAssemblyRuntime() {
  HostState& state = State();
  // The order here fixes the sub-result indexes that OnLoadDllResComplete reads: script package 0,
  // debug file 1.
  std::vector<LoadResArgs> args{{std::string(ResDefine::HotfixDllName), ResType::TextAsset}};
  state.loadedPdb = IsDevelopmentBuild();
  if (state.loadedPdb) args.emplace_back(std::string(ResDefine::HotfixPdbName), ResType::TextAsset);
  // Captured by value to recognise a stale callback: a load begun in generation 0 that completes
  // after one Destroy finds 1 in the state and is ignored.
  const std::uint64_t generation = state.generation;
  state.resRef = ResManager::LoadAssets(args, [generation] {
    if (generation == State().generation) OnLoadDllResComplete();
  });
  AppLoop::RegisterUpdate(&WatchLoad);
}

void InterpreterEntry::OnLoadDllResComplete() {
  HostState& state = State();
  state.dll = state.resRef.GetSubResult(0).AsObjectOf<Engine::TextAsset>();
  if (state.loadedPdb) state.pdb = state.resRef.GetSubResult(1).AsObjectOf<Engine::TextAsset>();
  // A missing debug file stops the start when it was requested; in a release build it was not, and
  // its absence is normal.
  if (!state.dll || (state.loadedPdb && !state.pdb)) {
    FailStart("the script files did not load as text assets; the script does not start");
    return;
  }
  LoadAssembly();
}

bool InterpreterEntry::LoadAssembly() {
  HostState& state = State();
  // The key is read at this point, so it must be set before the script files arrive; a later
  // change does not affect a package already loaded.
  Engine::Script::PackageTrust trust{state.signer};
  if (!trust.signer) {
    if (!IsDevelopmentBuild()) {
      FailStart(
          "the script does not start: no signing key is set, and a release build runs signed "
          "script packages only");
      return false;
    }
    Engine::Console::LogWarning(
        "script package signatures are not checked: no signing key is set (development build)");
  }
  // Without a debug file the domain receives an empty span. The bytes belong to the text asset,
  // which the state keeps alive.
  const std::span<const std::uint8_t> symbols =
      state.pdb ? std::span<const std::uint8_t>(state.pdb->GetBytes())
                : std::span<const std::uint8_t>();
  if (!state.domain->LoadAssembly(state.dll->GetBytes(), symbols, trust)) {
    FailStart("the script does not start: its package was refused");
    return false;
  }
  // Registration comes before the entry call, because the script's Startup may already use the
  // bindings and delegate shapes.
  InitInterpreter(*state.domain);
  try {
    state.domain->InvokeStatic(EntryTypeName, StartupMethodName);
    // Set after the call returns, so IsScriptRunning is still false while the script's own Startup
    // executes. After an error the domain remains, and Destroy can still call the script's
    // Destroy.
    state.running = true;
  } catch (const ScriptError& error) {
    FailStart(EntryMethod(StartupMethodName) + " failed: " + error.what());
  }
  return state.running;
}

void InterpreterEntry::InitInterpreter(ScriptDomain& domain) {
  RegisterShell(domain);
  // The hook runs after the shell's registrations, so it can build on them.
  if (State().onInitInterpreter) State().onInitInterpreter(domain);
}

// A missing binding class is no failure: a game build may come without one.
void InterpreterEntry::InitBindings(ScriptDomain& domain) {
  InvokeBindingClass(domain, BindingClassName);
}

bool InterpreterEntry::InvokeBindingClass(ScriptDomain& domain, std::string_view fullName) {
  const Engine::TypeInfo* type = Utility::GetTypeInGameAssemblyByFullName(fullName);
  if (type == nullptr) return false;
  const std::any field = type->GetStaticField(BindingInitializeName);
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
  // exact: a field holding a std::function or a lambda is not accepted. The result points into the
  // local field, which must outlive the call below.
  const auto* initialize = std::any_cast<void (*)(ScriptDomain&)>(&field);
  if (initialize == nullptr || *initialize == nullptr) return false;
  (*initialize)(domain);
  return true;
}

void InterpreterEntry::Destroy() {
  HostState& state = State();
  // The script's Destroy runs first, while its domain, files and event subscriptions still exist.
  // It is skipped when no package was loaded, for example when the files are still on their way;
  // the clean-up below runs in either case, also after a script error.
  if (state.domain && state.domain->IsLoaded()) {
    try {
      state.domain->InvokeStatic(EntryTypeName, DestroyMethodName);
    } catch (const ScriptError& error) {
      Engine::Console::LogError(EntryMethod(DestroyMethodName) + " failed: " + error.what());
    }
  }
  // Handlers are script functions, so they leave the event bus before the domain they belong to is
  // destroyed.
  ScriptEvents::Clear();
  // The load may still be pending, in which case the watcher has not yet removed itself.
  AppLoop::UnRegisterUpdate(&WatchLoad);
  state.dll.reset();
  state.pdb.reset();
  state.resRef.Release();
  state.domain.reset();
  state.loadedPdb = false;
  state.running = false;
  state.startFailure.clear();
  // From here on, completions of loads begun in the ended run no longer match.
  ++state.generation;
}

ScriptDomain* InterpreterEntry::Domain() {
  // The host keeps ownership; the pointer must not be used after Destroy.
  return State().domain.get();
}

bool InterpreterEntry::IsScriptRunning() {
  return State().running;
}

const std::string& InterpreterEntry::StartFailure() {
  // A reference to the live text, which Destroy clears; copy it to keep the reason.
  return State().startFailure;
}

void InterpreterEntry::SetOnInitInterpreter(InitInterpreterHook hook) {
  State().onInitInterpreter = std::move(hook);
}

void InterpreterEntry::SetOnAppSetupCompleted(AppSetupCompletedHook hook) {
  State().onAppSetupCompleted = std::move(hook);
}

void InterpreterEntry::RaiseAppSetupCompleted() {
  if (State().onAppSetupCompleted) State().onAppSetupCompleted();
}

void InterpreterEntry::SetSigningPublicKey(std::optional<Engine::Script::SigningPublicKey> key) {
  State().signer = key;
}

// The game-side registration object adds its shapes as it does in a run.
std::string InterpreterEntry::LuaApi() {
  // A temporary domain of its own, so the listing works without Startup and leaves the running
  // script alone.
  ScriptDomain domain;
  RegisterShell(domain);
  const Engine::TypeInfo* gameEntryType = Utility::GetTypeInGameAssembly("GameEntry");
  if (gameEntryType != nullptr) {
    // The root's hook is not called here, so the registration object is created directly; a build
    // without one still gets the shell's listing.
    if (auto gameEntry = Utility::CreateDerivedInstance<IGameEntry>(*gameEntryType)) {
      gameEntry->OnInitInterpreter(domain);
    }
  }
  return domain.LuaApi();
}

}  // namespace Framework
