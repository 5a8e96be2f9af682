/*
 * Appends name and number pairs to an EnumBinding held elsewhere, which must outlive the builder.
 */
#pragma once
// Declares the values of a bound enumeration:
//
//   bindings.Enum<ResType>("Framework.ResType").Value("Prefab", ResType::Prefab) ...

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/script/enum_binding.h"

namespace Engine::Script {

template <class E>
class EnumBuilder {
  static_assert(std::is_enum_v<E>);

 public:
  explicit EnumBuilder(EnumBinding& binding) : mBinding(binding) {}

  EnumBuilder& Value(std::string name, E value) {
    // Values are stored as signed 64 bits: an unsigned 64-bit enumerator of 2^64 - 1 is kept as
    // -1.
    mBinding.values.emplace_back(std::move(name), static_cast<std::int64_t>(value));
    return *this;
  }

 private:
  EnumBinding& mBinding;
};

}  // namespace Engine::Script
