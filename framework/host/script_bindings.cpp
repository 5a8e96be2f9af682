#include "framework/host/script_bindings.h"

#include <any>
#include <string>

#include "framework/host/framework_bindings.h"
#include "framework/host/interpreter_entry.h"

// The static field holds the function itself, for the host to call.
ENGINE_REGISTER(Game::ScriptBindings, std::string(Framework::InterpreterEntry::BindingClassName),
                Game,
                .AsStatic().Static(std::string(Framework::InterpreterEntry::BindingInitializeName),
                                   [] { return std::any(&Game::ScriptBindings::Initialize); }))

namespace Game {

void ScriptBindings::Initialize(Engine::Script::ScriptDomain& domain) {
  Engine::Script::Bindings bindings;
  Framework::FrameworkBindings::BindAll(bindings);
  domain.Install(bindings);
}

}  // namespace Game
