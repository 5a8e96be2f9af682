#pragma once
// Root of every reference type that scripts, pools, operations or the registry handle.
// Memory is owned by std::shared_ptr; logical counts and releases live on top of it.

#include <memory>
#include <string>

#include "engine/core/type_builder.h"
#include "engine/core/type_info.h"

namespace Engine {

class Object : public std::enable_shared_from_this<Object> {
 public:
  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const { return StaticType(); }

  virtual ~Object() = default;

  // The readable text form; the full type name unless a class says more.
  virtual std::string ToString() const;

  template <class T>
  bool Is() const {
    return GetType().IsAssignableTo(T::StaticType());
  }

 protected:
  Object() = default;
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;
};

using ObjectPtr = std::shared_ptr<Object>;

}  // namespace Engine
