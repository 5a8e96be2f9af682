/*
 * Handles to simulated Java objects: each holds a class name and its fields, and passes calls and
 * field access to the simulator core, which records and answers them.
 */
#include "engine/platform/detail/simulated_java_object.h"

#include "engine/platform/android_java_exception.h"
#include "engine/platform/detail/simulator_core.h"

namespace Engine {

SimulatedJavaObject::SimulatedJavaObject(std::weak_ptr<SimulatorCore> core, std::string className,
                                         std::map<std::string, Value> initialFields)
    : fields(initialFields.begin(), initialFields.end()),
      mCore(std::move(core)),
      mClassName(std::move(className)) {}

Value SimulatedJavaObject::Call(std::string_view method, const std::vector<Value>& args) {
  return Core()->CallObject(*this, method, args);
}

Value SimulatedJavaObject::Get(std::string_view field) {
  return Core()->GetField(*this, field);
}

void SimulatedJavaObject::Set(std::string_view field, Value value) {
  Core()->SetField(*this, field, std::move(value));
}

// The link is weak because the core itself keeps the activity object, and a strong one would form
// a cycle. The returned pointer holds the core alive during the call.
std::shared_ptr<SimulatorCore> SimulatedJavaObject::Core() const {
  std::shared_ptr<SimulatorCore> core = mCore.lock();
  if (!core) throw AndroidJavaException("the simulated device of this " + mClassName + " is gone");
  return core;
}

}  // namespace Engine
