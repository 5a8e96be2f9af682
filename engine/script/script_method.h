#pragma once
// A function found on a script type or object by name, with what Lua can tell of its parameters.

#include <string>
#include <utility>

#include "engine/script/script_function.h"

namespace Engine::Script {

class ScriptMethod : public ScriptFunction {
 public:
  // Look-ups with this count accept any parameter list.
  static constexpr int kAnyParamCount = -1;

  ScriptMethod(ScriptObjectPtr function, std::string name, int paramCount, bool vararg)
      : ScriptFunction(std::move(function)),
        mName(std::move(name)),
        mParamCount(paramCount),
        mVararg(vararg) {}

  const std::string& Name() const { return mName; }
  // The named parameters as Lua declares them; a method defined with ':' counts self.
  int ParamCount() const { return mParamCount; }
  bool IsVararg() const { return mVararg; }
  // Whether a call with `count` arguments fills its parameters exactly (or any, for varargs).
  bool Accepts(int count) const {
    return count == kAnyParamCount || count == mParamCount || (mVararg && count > mParamCount);
  }

 private:
  std::string mName;
  int mParamCount;
  bool mVararg;
};

}  // namespace Engine::Script
