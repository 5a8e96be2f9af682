#pragma once
// What a number pulse swings: a material's float property from StartValue to EndValue and back,
// Duration seconds each way. A plain record that the script fills.

#include <string>

#include "engine/core/object.h"

namespace Game {

class PropertyEaseData final : public Engine::Object {
  ENGINE_OBJECT(PropertyEaseData)

 public:
  std::string PropertyName;
  float StartValue = 0.0f;
  float EndValue = 0.0f;
  float Duration = 0.0f;
};

}  // namespace Game
