/*
 * Exposes ActionHandle to scripts, forwarding to the native handle except for GetArgs, which
 * filters by class, and Null, which is read through a lambda.
 */
#include <cstdint>
#include <memory>
#include <optional>

#include "framework/action/action_handle.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

namespace {

std::shared_ptr<ActionArgsBase> GetArgs(const ActionHandle& self,
                                        std::optional<const Engine::TypeInfo*> wanted) {
  const Engine::TypeInfo* type = wanted.value_or(nullptr);
  // A handle without an action answers nil, as does an action without args or with args of another
  // class; a script cannot tell these cases apart from the result.
  if (!self.Action()) return nullptr;
  const std::shared_ptr<ActionArgsBase>& args = self.Action()->GetArgsBase();
  return args && (!type || args->GetType().IsAssignableTo(*type)) ? args : nullptr;
}

}  // namespace

// Release empties the script's handle as it does a native one: Valid turns false.
void BindActionHandle(Bindings& bindings) {
  // The Null lambda returns by value, so a script that calls Release on the result acts on a copy
  // and not on the static handle.
  bindings.Class<ActionHandle>()
      .StaticProperty("Null", [] { return ActionHandle::Null; })
      .Method("Start", &ActionHandle::Start)
      .Method("Stop", &ActionHandle::Stop)
      .Method("Release", &ActionHandle::Release)
      .Method("GetArgs", &GetArgs, {"type"})
      .Method("AddSubAction", &ActionHandle::AddSubAction, {"handle"})
      .Method("GetSubAction", &ActionHandle::GetSubAction, {"index"})
      .Property("Action", &ActionHandle::Action)
      .Property("Valid", &ActionHandle::Valid)
      .Property("Running", &ActionHandle::Running)
      .Property("Done", &ActionHandle::Done)
      .Property("Success", &ActionHandle::Success)
      .Property("Failure", &ActionHandle::Failure);
}

}  // namespace Framework::HostBindings
