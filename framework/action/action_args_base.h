#pragma once
// The argument record of an action class. Each action makes its record once, in its
// constructor, and keeps it for its whole life; recycling clears the record (Clear sets every
// argument back to its default) instead of replacing it.

#include "engine/core/object.h"
#include "framework/services/i_reference.h"

namespace Framework {

class ActionArgsBase : public Engine::Object, public IReference {
  ENGINE_OBJECT(ActionArgsBase)

 public:
  void Clear() override = 0;

 protected:
  ActionArgsBase() = default;
};

}  // namespace Framework
