/*
 * Turns a requested font size into a usable one: NaN is caught first, since std::max would return
 * it, and -3 becomes 0.
 */
#include "engine/ui/detail/font_size.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/console.h"

namespace Engine {

float AcceptFontSize(float requested, float current, std::string_view display) {
  if (std::isnan(requested)) {
    Console::LogWarning(std::string(display) + ".SetFontSize: the size is not a number; kept " +
                        std::to_string(current));
    return current;
  }
  return std::max(requested, 0.0f);
}

}  // namespace Engine
