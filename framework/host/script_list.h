#pragma once
// Lists of script objects handled by native code with script functions: sorting with a script
// comparison and filtering with a script predicate. The two callback types are what script
// functions of the shapes (script object, script object) -> int and (script object) -> bool are
// converted to (GameEntry registers the converters).
//
//   local ranked = Framework.ScriptList.Sort(players, function(a, b) return b.score - a.score end)

#include <functional>
#include <vector>

#include "engine/core/type_builder.h"
#include "engine/script/script_object.h"

namespace Framework {

// Negative when the first comes before the second, 0 when they are equal, positive otherwise.
using ScriptComparison = std::function<int(const Engine::Script::ScriptObjectPtr&,
                                           const Engine::Script::ScriptObjectPtr&)>;
using ScriptPredicate = std::function<bool(const Engine::Script::ScriptObjectPtr&)>;

class ScriptList {
  ENGINE_TYPE(ScriptList)

 public:
  using Items = std::vector<Engine::Script::ScriptObjectPtr>;

  ScriptList() = delete;

  // A stable sort: equal items keep their order. A comparison that contradicts itself (a script
  // may compare anything) gives some order of the same items, never a broken list.
  static Items Sort(Items items, const ScriptComparison& comparison);
  // The items the predicate holds for, in order.
  static Items FindAll(const Items& items, const ScriptPredicate& predicate);
};

}  // namespace Framework
