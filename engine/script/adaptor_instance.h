#pragma once
// The native side of a script object that implements a native type through a
// CrossBindingAdaptor. Derived adaptors implement the native interface by calling the script's
// methods through per-instance caches: the first call of an operation looks its method up by
// name and parameter count and remembers the result, even when there is none.
//
//   int Adaptor::CalculateSize() { return CallCached<int>(mCalculateSize, "CalculateSize",
//   0).value_or(0); }

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"
#include "engine/script/script_method.h"
#include "engine/script/script_object.h"

namespace Engine::Script {

class ScriptDomain;

class AdaptorInstance : public Object {
  ENGINE_OBJECT(AdaptorInstance)

 public:
  struct CachedMethod {
    std::optional<ScriptMethod> method;
    bool got = false;
  };

  const ScriptObjectPtr& Instance() const { return mInstance; }
  void SetInstance(ScriptObjectPtr instance) { mInstance = std::move(instance); }
  // The domain that runs the instance; null once it is closed.
  ScriptDomain* AppDomain() const { return mInstance ? mInstance->Domain() : nullptr; }

  std::string ToString() const override;

 protected:
  AdaptorInstance() = default;
  explicit AdaptorInstance(ScriptObjectPtr instance) : mInstance(std::move(instance)) {}

  // The instance's method `name` taking `paramCount` arguments besides self, looked up on the
  // first call only; null when the script class has none.
  const ScriptMethod* Lookup(CachedMethod& cache, std::string_view name, int paramCount);

  // Calls the cached method with self first. Non-void results come back as an optional, empty
  // when the method is missing; void calls return whether the method ran.
  template <class R = void, class... A>
  auto CallCached(CachedMethod& cache, std::string_view name, int paramCount, A&&... args) {
    const ScriptMethod* method = Lookup(cache, name, paramCount);
    if constexpr (std::is_void_v<R>) {
      if (method != nullptr) method->Call<void>(mInstance, std::forward<A>(args)...);
      return method != nullptr;
    } else {
      return method != nullptr
                 ? std::optional<R>(method->Call<R>(mInstance, std::forward<A>(args)...))
                 : std::nullopt;
    }
  }

 private:
  ScriptObjectPtr mInstance;
};

}  // namespace Engine::Script
