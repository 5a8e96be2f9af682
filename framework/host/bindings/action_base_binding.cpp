/*
 * Exposes the action base class to scripts, together with the status and update phase enums it
 * uses. Most entries forward to native members; GetArgs adds an optional class filter on top of
 * GetArgsBase.
 */
#include <memory>
#include <optional>

#include "framework/action/action_base.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

namespace {

// The args, or nil when a class is given and the args are not of it.
std::shared_ptr<ActionArgsBase> GetArgs(const ActionBase& self,
                                        std::optional<const Engine::TypeInfo*> wanted) {
  // An omitted class and a null one both become nullptr, which means no filter.
  const Engine::TypeInfo* type = wanted.value_or(nullptr);
  const std::shared_ptr<ActionArgsBase>& args = self.GetArgsBase();
  // Assignability lets a base class match too: asking for ActionArgsBase accepts args of a derived
  // class, while asking for an unrelated class gives nil. The result is a shared_ptr copy, so the
  // caller shares ownership of the args.
  return args && (!type || args->GetType().IsAssignableTo(*type)) ? args : nullptr;
}

}  // namespace

void BindActionBase(Bindings& bindings) {
  bindings.Enum<EActionStatus>("Framework.EActionStatus")
      .Value("None", EActionStatus::None)
      .Value("Running", EActionStatus::Running)
      .Value("Success", EActionStatus::Success)
      .Value("Failure", EActionStatus::Failure);
  bindings.Enum<EActionUpdatePhase>("Framework.EActionUpdatePhase")
      .Value("Update", EActionUpdatePhase::Update)
      .Value("FixedUpdate", EActionUpdatePhase::FixedUpdate)
      .Value("LateUpdate", EActionUpdatePhase::LateUpdate)
      .Value("LateFixedUpdate", EActionUpdatePhase::LateFixedUpdate)
      .Value("Num", EActionUpdatePhase::Num);
  bindings.Class<ActionArgsBase>();
  bindings.Class<ActionBase>()
      .Method("GetArgs", &GetArgs, {"type"})
      .Method("Start", &ActionBase::Start)
      .Method("Stop", &ActionBase::Stop)
      .Property("Status", &ActionBase::Status)
      .Property("ElapsedTime", &ActionBase::ElapsedTime)
      .Property("Running", &ActionBase::Running)
      .Property("Done", &ActionBase::Done)
      .Property("Success", &ActionBase::Success)
      .Property("Failure", &ActionBase::Failure);
}

}  // namespace Framework::HostBindings
