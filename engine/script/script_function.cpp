/*
 * Calls a Lua function with dynamic values: both public entry points end in InvokeWith, the
 * untyped counterpart of CallIn.
 */
#include "engine/script/script_function.h"

#include "engine/script/value_conversion.h"

namespace Engine::Script {

Value ScriptFunction::Invoke(std::span<const Value> args) const {
  return InvokeWith(nullptr, args);
}

Value ScriptFunction::InvokeOn(const ScriptObjectPtr& self, std::span<const Value> args) const {
  if (!self) throw ScriptError("method call without an object");
  return InvokeWith(self, args);
}

Value ScriptFunction::InvokeWith(const ScriptObjectPtr& self, std::span<const Value> args) const {
  if (!mFunction) throw ScriptError("call of an empty script function");
  // self takes a slot of its own: with self and two arguments count is 3, and Run needs exactly
  // that many values above the function.
  int count = static_cast<int>(args.size()) + (self ? 1 : 0);
  ProtectedCall call(mFunction->Link(), count);
  mFunction->Push(call.State());
  if (self) self->Push(call.State());
  for (const Value& arg : args) ValueConversion::Push(call.State(), arg);
  call.Run(count, 1);
  return call.Result<Value>();
}

}  // namespace Engine::Script
