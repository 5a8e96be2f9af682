#pragma once
// A scene component for events set up on objects: plays a one-shot sound by name through the
// audio manager.

#include <string_view>

#include "engine/scene/component_of.h"

namespace Framework {

class SFXEvent final : public Engine::ComponentOf<SFXEvent> {
  ENGINE_OBJECT(SFXEvent)

 public:
  SFXEvent() = default;
  SFXEvent(const SFXEvent&) = default;

  void PlaySound2D(std::string_view soundName);
};

}  // namespace Framework
