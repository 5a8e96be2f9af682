#pragma once
// Font sizes as the text displays take them: not below 0, and a value that is not a number
// keeps the current size (logged, naming the display).

#include <string_view>

namespace Engine {

float AcceptFontSize(float requested, float current, std::string_view display);

}  // namespace Engine
