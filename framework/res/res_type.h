#pragma once
// The kinds of resource, each with the suffix it adds to an asset's name ("hero" of type Prefab
// is the asset "hero.prefab"). Scripts see the integer values.

#include <cstdint>
#include <string>

namespace Framework {

enum class ResType : std::int32_t {
  None = -1,
  Scene = 0,
  Prefab = 1,
  Shader = 2,
  Model = 3,
  Material = 4,
  Texture = 5,
  Sprite = 6,
  SpriteAtlas = 7,
  AudioClip = 8,
  AnimationClip = 9,
  AnimatorController = 10,
  Font = 11,
  TextAsset = 12,
  ScriptableObject = 13,
  Num = 14,
};

// The enumerator's name ("Prefab"), or the value in decimal for one that has none.
std::string ResTypeName(ResType type);

}  // namespace Framework
