// Subscriptions are a list in subscription order of (event class, script handler, guarded
// handler); the bus holds only the guarded ones. Lists of script handlers are short, so a
// linear search from the back finds the last subscription as the bus would.
#include "framework/host/script_events.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/script/script_error.h"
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

// The event of the script's innermost Fire while it is being delivered.
const BaseEvent*& ScriptFired() {
  static const BaseEvent* sEvent = nullptr;
  return sEvent;
}

class FiringScope {
 public:
  explicit FiringScope(const BaseEvent* e) : mOuter(std::exchange(ScriptFired(), e)) {}
  ~FiringScope() { ScriptFired() = mOuter; }
  FiringScope(const FiringScope&) = delete;
  FiringScope& operator=(const FiringScope&) = delete;

 private:
  const BaseEvent* mOuter;
};

EventCallback Guarded(EventCallback handler, std::string what) {
  return [handler = std::move(handler), what = std::move(what)](BaseEvent& e) {
    try {
      handler(e);
    } catch (const Engine::Script::ScriptError& error) {
      if (&e == ScriptFired()) throw;
      ScriptCallback::Report(what, error);
    }
  };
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
  EventCallback guarded = Guarded(handler, "event handler of " + type.FullName());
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
  const FiringScope scope(e.get());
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
