#pragma once
// The interpreter domain: one Lua 5.4 state that holds the loaded script package, the bindings
// the host installed, the delegate shapes and converters it registered and its cross-binding
// adaptors. Script code reaches the shell only through those bindings: the state has no io, no
// os beyond the clock, no loading of files, native modules or binary chunks at run time.
// Main thread only.
//
//   ScriptDomain domain;
//   domain.Install(bindings);
//   domain.RegisterMethodDelegate<int, std::string>();
//   if (domain.LoadAssembly(ilsD, ilsP)) domain.InvokeStatic("FrameworkHotfix.AppEntry",
//   "Startup");

#include <cstdint>
#include <functional>
#include <lua.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/delegate.h"
#include "engine/core/value.h"
#include "engine/script/bindings.h"
#include "engine/script/cross_binding_adaptor.h"
#include "engine/script/delegate_shapes.h"
#include "engine/script/script_method.h"
#include "engine/script/script_object.h"
#include "engine/script/script_package.h"
#include "engine/script/stack.h"

namespace Engine::Script {

class DomainCore;

class ScriptDomain {
 public:
  ScriptDomain();
  ~ScriptDomain();
  ScriptDomain(const ScriptDomain&) = delete;
  ScriptDomain& operator=(const ScriptDomain&) = delete;

  // Loads the script package once: `image` is the stripped package ("ils_d"); `symbols`, when
  // given, its twin with debug information ("ils_p"), whose chunks are then run instead so that
  // errors name file and line. Both must hold the same modules. Every chunk is loaded as a
  // binary chunk before any runs. False, with an error on the console naming what was refused,
  // for a malformed, damaged, unsigned or wrongly signed package, a flavour mismatch or a second
  // load; the domain is then unchanged.
  bool LoadAssembly(std::span<const std::uint8_t> image, std::span<const std::uint8_t> symbols = {},
                    const PackageTrust& trust = {});
  bool IsLoaded() const;

  // Creates the class tables, enumerations and namespaces of `bindings`; classes installed
  // earlier see the members of their newly installed bases.
  void Install(const Bindings& bindings);

  // Delegate shapes by parameter list, and by parameter list and result.
  template <class... A>
  void RegisterMethodDelegate() {
    AddShape(DelegateShapes::KeyOf<void, A...>(), &DescribeShape<void, A...>);
  }
  template <class R, class... A>
  void RegisterFunctionDelegate() {
    static_assert(!std::is_void_v<R>, "a function delegate has a result");
    AddShape(DelegateShapes::KeyOf<R, A...>(), &DescribeShape<R, A...>);
  }
  // Lets a script function be passed where a Target is expected: the function becomes the
  // generic delegate of its (registered) shape, which `convert` turns into a Target.
  template <class Target, class Signature>
  void RegisterDelegateConverter(std::function<Target(Delegate<Signature>)> convert) {
    Shapes().AddConverter<Target>([convert = std::move(convert)](lua_State* state, int index) {
      return convert(Stack<Delegate<Signature>>::Check(state, index));
    });
  }
  void RegisterCrossBindingAdaptor(std::shared_ptr<CrossBindingAdaptor> adaptor);

  // The class table a script module returns, by the module's full name; null when there is no
  // such module or it returns no table. ScriptError when the module fails while loading.
  ScriptObjectPtr FindType(std::string_view fullName);
  // A function of a script type by name, with `paramCount` parameters; null when absent.
  std::optional<ScriptMethod> FindStaticMethod(const ScriptObjectPtr& type, std::string_view name,
                                               int paramCount = ScriptMethod::kAnyParamCount);
  // A method of a script object (through its class's __index), taking `paramCount` arguments
  // besides self; null when absent.
  std::optional<ScriptMethod> FindMethod(const ScriptObjectPtr& instance, std::string_view name,
                                         int paramCount = ScriptMethod::kAnyParamCount);
  // The full name of a script object's class: the "__name" text of its metatable, else the
  // name of the loaded module that returned the metatable (or the metatable's __index table);
  // none for an object of no such class.
  std::optional<std::string> ClassNameOf(const ScriptObjectPtr& instance) const;

  // Calls a static function of a script type; its first result or null. ScriptError when the
  // type or function is missing, or the script raises an error.
  Value InvokeStatic(std::string_view typeName, std::string_view methodName,
                     std::span<const Value> args = {});
  template <class R = void, class... A>
  R CallStatic(std::string_view typeName, std::string_view methodName, A&&... args) {
    return RequireStatic(typeName, methodName).Call<R>(std::forward<A>(args)...);
  }

  // Lua language-server annotations of everything installed, and the delegate shapes.
  std::string LuaApi() const;

  // For code written on the raw Lua API: benchmarks, tests, later bindings.
  lua_State* State() const;
  // The thread that calls from C++ run on; between calls it holds only its message handler.
  lua_State* CallThread() const;

 private:
  void AddShape(DelegateShapes::Key key, TypeDescriber describe);
  DelegateShapes& Shapes();
  ScriptMethod RequireStatic(std::string_view typeName, std::string_view methodName);

  std::shared_ptr<DomainCore> mCore;
};

}  // namespace Engine::Script
