#pragma once
// A bar of several segments (its UIGapProgressElement children, in child order) that fill one
// after another: at value p, segment i shows (p - i * gap) / gap, gap being 1 / the number of
// segments. Setting Value tweens from the previous target to the new one over `mDuration`
// seconds and ends exactly on the target.

#include <memory>
#include <vector>

#include "engine/scene/component_of.h"

namespace Engine {
template <class T>
class RecordFields;
}

namespace Game {

class UIGapProgressElement;

class UIGapProgress : public Engine::ComponentOf<UIGapProgress> {
  ENGINE_OBJECT(UIGapProgress)

 public:
  UIGapProgress() = default;
  UIGapProgress(const UIGapProgress& other);

  float Value() const { return mValue; }
  void SetValue(float value);
  // With `easing` as Value; without, draws `value` at once.
  void SetValue(float value, bool easing);
  const std::vector<std::shared_ptr<UIGapProgressElement>>& Elements() const { return mElements; }

  static void Fields(Engine::RecordFields<UIGapProgress>& fields);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Draw(float value);
  bool CheckElements() const;

  std::vector<std::shared_ptr<UIGapProgressElement>> mElements;
  float mGap = 0;
  float mValue = 0;
  float mStartValue = 0;
  double mTime = 0;
  float mDuration = 0.5f;
  bool mStartTween = false;
};

}  // namespace Game
