/*
 * Exposes ActionAgent::CreateAction to scripts, with the completion callback wrapped before the
 * agent receives it.
 */
#include "framework/action/action_agent.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/script_callback.h"

namespace Framework::HostBindings {

namespace {

// The callback is moved into the guard under the label "action completion"; the type and the
// release flag pass through unchanged.
ActionHandle CreateAction(ActionAgent& self, const Engine::TypeInfo& actionType, bool autoRelease,
                          ActionHandle::Callback onComplete) {
  return self.CreateAction(actionType, autoRelease,
                           ScriptCallback::Guard(std::move(onComplete), "action completion"));
}

}  // namespace

void BindActionAgent(Bindings& bindings) {
  bindings.Class<ActionAgent>().Method("CreateAction", &CreateAction,
                                       {"actionType", "autoRelease", "onComplete"});
}

}  // namespace Framework::HostBindings
