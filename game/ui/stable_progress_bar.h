#pragma once
// A bar set in percent, drawn by its material's alpha.

#include <cstdint>

#include "engine/scene/component_of.h"
#include "game/ui/bar_material.h"

namespace Game {

class StableProgressBar : public Engine::ComponentOf<StableProgressBar> {
  ENGINE_OBJECT(StableProgressBar)

 public:
  StableProgressBar() = default;
  StableProgressBar(const StableProgressBar& other) : Engine::ComponentOf<StableProgressBar>(other) {}

  // Alpha percent / 100, within 0..1.
  void SetPercent(std::int32_t percent);
  const BarMaterial& Material() const { return mMaterial; }

 protected:
  void Awake() override;

 private:
  BarMaterial mMaterial;
};

}  // namespace Game
