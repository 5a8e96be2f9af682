#pragma once
// Stored on effect templates: how long an effect of the template lasts. Field "Duration"
// (seconds).

#include "engine/scene/component_of.h"

namespace Engine {
template <class T>
class RecordFields;
}

namespace Framework {

class SFXInfo final : public Engine::ComponentOf<SFXInfo> {
  ENGINE_OBJECT(SFXInfo)

 public:
  SFXInfo() = default;
  SFXInfo(const SFXInfo&) = default;

  float Duration = 0.0f;

  static void Fields(Engine::RecordFields<SFXInfo>& fields);
};

}  // namespace Framework
