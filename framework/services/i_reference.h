#pragma once
// The interface of every poolable class. A poolable class is an Engine::Object that can be
// constructed without arguments; the pool builds instances through its type's factory.

#include "engine/core/type_builder.h"
#include "engine/core/type_info.h"

namespace Framework {

class IReference {
  ENGINE_TYPE(IReference)
 public:
  virtual ~IReference() = default;

  // Puts the object back into its just-constructed state: drops what it refers to and zeroes its
  // payload, so that nothing of the previous user's data stays reachable.
  virtual void Clear() = 0;

  // The object's run-time class; the Engine::Object's own GetType overrides this too, so that
  // the pool can read the class of an object it holds only as an IReference.
  virtual const Engine::TypeInfo& GetType() const = 0;
};

}  // namespace Framework
