#pragma once
// A handle on an operation. Constructing one on an operation takes a logical reference that its
// owner gives back with exactly one Release; copies share that reference and add none. Every copy
// still keeps the operation's memory alive, so a stale copy reads a destroyed operation (status
// None, null result), never freed memory.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/type_builder.h"
#include "engine/core/value.h"

namespace Framework {

class AsyncOpBase;

class AsyncOpRef {
  ENGINE_TYPE(AsyncOpRef)

 public:
  // The empty handle.
  static const AsyncOpRef Null;

  constexpr AsyncOpRef() noexcept = default;
  // Raises the count of a non-null operation.
  explicit AsyncOpRef(std::shared_ptr<AsyncOpBase> op);

  // Gives back this handle's reference and empties it; returns what the operation's Release
  // returned, or 0 for an empty handle.
  std::int32_t Release();

  bool Valid() const { return mOp != nullptr; }
  const std::shared_ptr<AsyncOpBase>& Op() const { return mOp; }

  // Forwarded to the operation; an empty handle gives null, null, 0 and false.
  const Engine::Value& Result() const;
  const Engine::Value& GetSubResult(int index) const;
  float Progress() const;
  bool Done() const;
  bool Executing() const;
  bool Succeeded() const;
  bool Failed() const;

  // The operation's ToDesc; "Null" and "NullOp" for an empty handle.
  std::string Desc() const;
  std::string ToDesc() const;

 private:
  std::shared_ptr<AsyncOpBase> mOp;
};

}  // namespace Framework
