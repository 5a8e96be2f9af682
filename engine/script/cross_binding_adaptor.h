#pragma once
// Lets script classes implement a native interface or class. The domain asks the adaptor when a
// script table is handed to native code where BaseType is expected; the instance it creates
// stands for the table on the native side (and is the table again when it returns to the
// script).

#include <memory>

#include "engine/core/type_info.h"
#include "engine/script/adaptor_instance.h"
#include "engine/script/script_object.h"

namespace Engine::Script {

class ScriptDomain;

class CrossBindingAdaptor {
 public:
  virtual ~CrossBindingAdaptor() = default;

  // The native type that script classes implement.
  virtual const TypeInfo& BaseType() const = 0;
  // The native class of the instances, derived from AdaptorInstance and BaseType.
  virtual const TypeInfo& AdaptorType() const = 0;
  virtual std::shared_ptr<AdaptorInstance> CreateInstance(ScriptDomain& domain,
                                                          ScriptObjectPtr instance) const = 0;
};

}  // namespace Engine::Script
