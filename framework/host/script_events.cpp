// Subscriptions are a list in subscription order of (event class, script handler, guarded
// handler); the bus holds only the guarded ones. Lists of script handlers are short, so a
// linear search from the back finds the last subscription as the bus would.
#include "framework/host/script_events.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "framework/core/framework_exception.h"
#include "framework/host/script_callback.h"

// The event centre itself is a template front without a registered type; this is its face.
ENGINE_REGISTER(Framework::ScriptEvents, "Framework.EventCenter", Framework, .AsStatic())

namespace Framework {

namespace {

struct Subscription {
  const Engine::TypeInfo* type;
  EventCallback handler;
  EventCallback guarded;
};

std::vector<Subscription>& Subscriptions() {
  static std::vector<Subscription> sSubscriptions;
  return sSubscriptions;
}

std::unordered_map<const Engine::TypeInfo*, void (*)(const std::shared_ptr<BaseEvent>&)>& Firers() {
  static std::unordered_map<const Engine::TypeInfo*, void (*)(const std::shared_ptr<BaseEvent>&)>
      sFirers;
  return sFirers;
}

}  // namespace

void ScriptEvents::Subscribe(const Engine::TypeInfo& type, EventCallback handler) {
  if (!type.IsAssignableTo(BaseEvent::StaticType())) {
    throw FrameworkException("Not an event class: " + type.FullName());
  }
  if (!handler) return;
  EventCallback guarded = ScriptCallback::Guard(handler, "event handler of " + type.FullName());
  Subscriptions().push_back({&type, std::move(handler), guarded});
  EventCenter::Subscribe(type, std::move(guarded));
}

void ScriptEvents::Unsubscribe(const Engine::TypeInfo& type, const EventCallback& handler) {
  auto& subscriptions = Subscriptions();
  auto found = std::find_if(subscriptions.rbegin(), subscriptions.rend(), [&](const auto& entry) {
    return entry.type == &type && entry.handler == handler;
  });
  if (found == subscriptions.rend()) return;
  EventCenter::Unsubscribe(type, found->guarded);
  subscriptions.erase(std::next(found).base());
}

void ScriptEvents::Fire(const std::shared_ptr<BaseEvent>& e) {
  if (!e) throw FrameworkException("Reference is invalid.");
  auto found = Firers().find(&e->GetType());
  if (found == Firers().end()) {
    throw FrameworkException("Events of class " + e->GetType().FullName() +
                             " are not fired by the script.");
  }
  found->second(e);
}

void ScriptEvents::AllowFire(const Engine::TypeInfo& type, Firer fire) {
  Firers()[&type] = fire;
}

void ScriptEvents::Clear() {
  for (const Subscription& entry : Subscriptions())
    EventCenter::Unsubscribe(*entry.type, entry.guarded);
  Subscriptions().clear();
}

}  // namespace Framework
