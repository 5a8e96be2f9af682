#pragma once
// A bar that fills with time: from the part already gone by to full over `Duration`
// milliseconds of the framework clock, drawn by its material's alpha. It stops (keeping its last
// alpha) once the time is up; disabling it stops it too.

#include <cstdint>

#include "engine/scene/component_of.h"
#include "game/ui/bar_material.h"

namespace Engine {
template <class T>
class RecordFields;
}

namespace Game {

class ProgressBar : public Engine::ComponentOf<ProgressBar> {
  ENGINE_OBJECT(ProgressBar)

 public:
  std::int64_t Duration = 0;
  std::int64_t NoUseDuration = 0;
  std::int64_t mStartTick = 0;

  ProgressBar() = default;
  ProgressBar(const ProgressBar& other);

  void StartCountDown(std::int64_t duration, std::int64_t noUseTime);
  const BarMaterial& Material() const { return mMaterial; }

  static void Fields(Engine::RecordFields<ProgressBar>& fields);

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Refresh();

  BarMaterial mMaterial;
};

}  // namespace Game
