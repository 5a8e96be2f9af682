#pragma once
// One stored value. The empty alternative marks a key deleted since the last write, so that the
// write knows to remove its row.

#include <cstdint>
#include <string>
#include <variant>

namespace Engine {

using SettingValue = std::variant<std::monostate, std::int32_t, float, std::string>;

}  // namespace Engine
