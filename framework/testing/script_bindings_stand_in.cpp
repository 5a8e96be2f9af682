// The game layer's binding class sits above the script host; a stand-in with the framework's
// list takes its name here, so that the host finds bindings as it does in the shell.
#include <any>
#include <string>

#include "engine/core/type_builder.h"
#include "framework/host/framework_bindings.h"
#include "framework/host/interpreter_entry.h"

namespace Framework::Testing {

class ScriptBindingsStandIn {
  ENGINE_TYPE(ScriptBindingsStandIn)

 public:
  static void Initialize(Engine::Script::ScriptDomain& domain) {
    Engine::Script::Bindings bindings;
    Framework::FrameworkBindings::BindAll(bindings);
    domain.Install(bindings);
  }
};

}  // namespace Framework::Testing

ENGINE_REGISTER(Framework::Testing::ScriptBindingsStandIn,
                std::string(Framework::InterpreterEntry::BindingClassName), Game,
                .AsStatic().Static(std::string(Framework::InterpreterEntry::BindingInitializeName),
                                   [] { return std::any(&Framework::Testing::ScriptBindingsStandIn::Initialize); }))
