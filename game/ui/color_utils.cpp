/*
 * Splits a packed integer into four bytes and scales each to 0..1, so 0xFF8000FF gives red 1,
 * green about 0.502, blue 0 and alpha 1.
 */
#include "game/ui/color_utils.h"

ENGINE_REGISTER(Game::ColorUtils, "Game.ColorUtils", Game, .AsStatic())

namespace Game {

namespace {

float Channel(std::int64_t packed, int shift) {
  return static_cast<float>((static_cast<std::uint64_t>(packed) >> shift) & 0xFF) / 255.0f;
}

}  // namespace

glm::vec4 ColorUtils::Parse(std::int64_t hexColor) {
  return {Channel(hexColor, 24), Channel(hexColor, 16), Channel(hexColor, 8), Channel(hexColor, 0)};
}

}  // namespace Game
