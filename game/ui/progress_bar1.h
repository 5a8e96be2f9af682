#pragma once
// A bar that drains: from a start value it loses `mReduce` alpha per millisecond of the
// framework clock, drawn by its material's alpha, until the value falls below 0 (the last alpha
// written may be slightly negative). A start value of 1 or more stops it at its first update.

#include <cstdint>

#include "engine/scene/component_of.h"
#include "game/ui/bar_material.h"

namespace Game {

class ProgressBar1 : public Engine::ComponentOf<ProgressBar1> {
  ENGINE_OBJECT(ProgressBar1)

 public:
  float mReduce = 0;
  float mReat = 0;
  std::int64_t mLastTick = 0;

  ProgressBar1() = default;
  ProgressBar1(const ProgressBar1& other);

  void StartCountDown(float reduce, float t);
  void ResetMaterial();
  void Disable() { ResetMaterial(); }
  const BarMaterial& Material() const { return mMaterial; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  BarMaterial mMaterial;
};

}  // namespace Game
