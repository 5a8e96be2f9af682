#pragma once
// The value of a file operation or the IoError that stopped it. Reading the value of a failed
// result, or the error of a successful one, is a bug in the caller and throws
// (std::bad_variant_access, std::bad_optional_access).

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/io/io_error.h"

namespace Engine {

template <class T>
class [[nodiscard]] IoResult {
 public:
  IoResult(T value) : mData(std::in_place_index<0>, std::move(value)) {}
  IoResult(IoError error) : mData(std::in_place_index<1>, std::move(error)) {}

  bool Ok() const { return mData.index() == 0; }
  explicit operator bool() const { return Ok(); }

  T& Value() & { return std::get<0>(mData); }
  const T& Value() const& { return std::get<0>(mData); }
  T&& Value() && { return std::get<0>(std::move(mData)); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  T&& operator*() && { return std::move(*this).Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }

  const IoError& Error() const { return std::get<1>(mData); }

  // Calls fn with the value and returns its result, or passes the error on.
  template <class Fn>
  auto AndThen(Fn&& fn) const& -> std::invoke_result_t<Fn, const T&> {
    if (!Ok()) return Error();
    return std::forward<Fn>(fn)(Value());
  }

 private:
  std::variant<T, IoError> mData;
};

template <>
class [[nodiscard]] IoResult<void> {
 public:
  IoResult() = default;
  IoResult(IoError error) : mError(std::move(error)) {}

  bool Ok() const { return !mError.has_value(); }
  explicit operator bool() const { return Ok(); }
  const IoError& Error() const { return mError.value(); }

 private:
  std::optional<IoError> mError;
};

}  // namespace Engine
