#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/app/application.h"
#include "engine/core/type_registry.h"
#include "framework/async/app_loop.h"
#include "framework/async/async_op_base.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/interpreter_entry.h"
#include "framework/host/script_callback.h"
#include "framework/services/game_name_space.h"

namespace Framework::HostBindings {

namespace {

constexpr std::string_view kAppEntryName = "Framework.AppEntry";

// The application root sits above this module, so its class is found by name. Its per-frame
// registries and its pipeline live in AppLoop, where the root forwards its own calls too; the
// members that need the root itself are bound by the root's module (framework/app/bindings).
struct AppEntryFace {
  AppEntryFace() = delete;
  AppEntryFace(const AppEntryFace&) = delete;

  static const Engine::TypeInfo& StaticType() {
    return *Engine::TypeRegistry::Instance().Find(kAppEntryName);
  }
};

AsyncOpRef ExecuteAsyncOp(std::shared_ptr<AsyncOpBase> op, AsyncOpCallback onComplete) {
  return AppLoop::ExecuteAsyncOp(
      std::move(op), ScriptCallback::Guard(std::move(onComplete), "AppEntry.ExecuteAsyncOp"));
}

std::string GameNameSpace() {
  return std::string(Framework::GameNameSpace);
}

// What AppEntry.Quit does: asks the engine to end the application once the frame is over.
void Quit() {
  if (Engine::Application* app = Engine::Application::Current()) app->Quit();
}

}  // namespace

// Without the root's class in the process there is no Framework.AppEntry to bind.
void BindAppEntry(Bindings& bindings) {
  if (Engine::TypeRegistry::Instance().Find(kAppEntryName) == nullptr) return;
  bindings.Class<AppEntryFace>()
      .StaticMethod("RegisterUpdate", &AppLoop::RegisterUpdate, {"callback"})
      .StaticMethod("RegisterFixedUpdate", &AppLoop::RegisterFixedUpdate, {"callback"})
      .StaticMethod("RegisterLateUpdate", &AppLoop::RegisterLateUpdate, {"callback"})
      .StaticMethod("RegisterLateFixedUpdate", &AppLoop::RegisterLateFixedUpdate, {"callback"})
      .StaticMethod("UnRegisterUpdate", &AppLoop::UnRegisterUpdate, {"callback"})
      .StaticMethod("UnRegisterFixedUpdate", &AppLoop::UnRegisterFixedUpdate, {"callback"})
      .StaticMethod("UnRegisterLateUpdate", &AppLoop::UnRegisterLateUpdate, {"callback"})
      .StaticMethod("UnRegisterLateFixedUpdate", &AppLoop::UnRegisterLateFixedUpdate, {"callback"})
      .StaticMethod("ExecuteAsyncOp", &ExecuteAsyncOp, {"op", "onComplete"})
      .StaticProperty("GameNameSpace", &GameNameSpace)
      .StaticMethod("AppSetupCompleted", &InterpreterEntry::RaiseAppSetupCompleted)
      .StaticMethod("Quit", &Quit);
}

}  // namespace Framework::HostBindings
