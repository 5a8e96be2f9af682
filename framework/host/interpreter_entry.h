#pragma once
// The script host: creates the one interpreter domain of the run, loads the script package
// ("ils_d", and in development builds its twin with debug information "ils_p") through the
// resource manager, registers what script code needs to talk to the shell and starts and stops
// the script's entry, "FrameworkHotfix.AppEntry".
//
//   InterpreterEntry::SetOnInitInterpreter(hook);  // the root's registrations
//   InterpreterEntry::Startup();                   // the script starts once its files arrive
//   ...
//   InterpreterEntry::Destroy();
//
// Packages are code that may arrive by download: with a signing key set, only packages signed
// with it load; without one, development builds load unsigned packages (with a warning) and
// release builds load none. Errors of the script's Startup and Destroy are logged with their
// traceback; the shell goes on. Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/delegate.h"
#include "engine/core/type_builder.h"
#include "engine/script/script_domain.h"
#include "engine/script/script_package.h"

namespace Framework {

class InterpreterEntry {
  ENGINE_TYPE(InterpreterEntry)

 public:
  using InitInterpreterHook = Engine::Delegate<void(Engine::Script::ScriptDomain&)>;
  using AppSetupCompletedHook = Engine::Delegate<void()>;

  // The script's entry type and its two methods, without parameters or result.
  static constexpr std::string_view EntryTypeName = "FrameworkHotfix.AppEntry";
  static constexpr std::string_view StartupMethodName = "Startup";
  static constexpr std::string_view DestroyMethodName = "Destroy";
  // The game-side class whose static "Initialize" field, a void(*)(ScriptDomain&), installs
  // the bindings.
  static constexpr std::string_view BindingClassName = "Game.ScriptBindings";
  static constexpr std::string_view BindingInitializeName = "Initialize";

  InterpreterEntry() = delete;

  // Creates the domain and starts loading the script files; true at once. False, with an error
  // on the console, when a domain exists already.
  static bool Startup();
  // Runs the script's "Destroy" when the package was loaded, then lets go of the files and the
  // domain: script callbacks still held by native code do nothing from then on.
  static void Destroy();

  // Null before Startup and after Destroy.
  static Engine::Script::ScriptDomain* Domain();
  // Whether the package is loaded and its "Startup" ran without error.
  static bool IsScriptRunning();
  // Why the script did not start (its files did not load, its package was refused, or its
  // "Startup" failed), as logged; empty while it runs or may still start.
  static const std::string& StartFailure();

  // Installed by the application root: its OnInitInterpreter, the last registration step, and
  // what the script's AppSetupCompleted raises.
  static void SetOnInitInterpreter(InitInterpreterHook hook);
  static void SetOnAppSetupCompleted(AppSetupCompletedHook hook);
  // Called by the script through Framework.AppEntry.AppSetupCompleted.
  static void RaiseAppSetupCompleted();

  // The key that script packages must be signed with; none accepts unsigned packages in
  // development builds only.
  static void SetSigningPublicKey(std::optional<Engine::Script::SigningPublicKey> key);

  // The steps of the start, in order.
  static void LoadAssemblyRuntime();
  static void OnLoadDllResComplete();
  static bool LoadAssembly();
  static void InitInterpreter(Engine::Script::ScriptDomain& domain);
  static void InitBindings(Engine::Script::ScriptDomain& domain);
  // Calls the static "Initialize" of the named game-side class with the domain; false, changing
  // nothing, when there is no such class or it has no Initialize of that type.
  static bool InvokeBindingClass(Engine::Script::ScriptDomain& domain, std::string_view fullName);

  // Every binding and delegate shape that the shell registers, as Lua language-server
  // annotations.
  static std::string LuaApi();
};

}  // namespace Framework
