/*
 * Names a resource type by table lookup, with its decimal value as fallback.
 */
#include "framework/res/res_type.h"

#include <array>
#include <string_view>

namespace Framework {

namespace {

// Entry i names value i - 1, so a new enumerator needs its name at the matching place.
constexpr std::array<std::string_view, 16> kNames = {
    "None",    "Scene",     "Prefab",           "Shader",    "Model",         "Material",
    "Texture", "Sprite",    "SpriteAtlas",      "AudioClip", "AnimationClip", "AnimatorController",
    "Font",    "TextAsset", "ScriptableObject", "Num"};

}  // namespace

std::string ResTypeName(ResType type) {
  // Widened to 64 bits first, so adding 1 cannot overflow; Prefab (1) gives index 2.
  const auto index = static_cast<std::int64_t>(type) + 1;  // None is -1
  if (index < 0 || index >= static_cast<std::int64_t>(kNames.size())) {
    return std::to_string(static_cast<std::int32_t>(type));
  }
  return std::string(kNames[static_cast<std::size_t>(index)]);
}

}  // namespace Framework
