/*
 * Spreads one value over the segments found among the direct children. Awake() collects them and
 * sets the gap that Draw() divides by, so it has to run before a value can show. An eased
 * SetValue() records start, target and time, and Update() draws the steps in between; the
 * immediate form draws at once and stops a running tween.
 */
#include "game/ui/ui_gap_progress.h"

#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/loop/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/ui/ui_gap_progress_element.h"

ENGINE_REGISTER(Game::UIGapProgress, "Game.UIGapProgress", Game, .Base<Engine::Component>())
ENGINE_FIELDS(Game::UIGapProgress)

namespace Game {

namespace {

constexpr const char* kNoElements = "请确保存在挂载UIGapProgressElement脚本的子物体";

double Now() {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  return runtime ? runtime->GetTime().TimeSinceStart() : 0.0;
}

}  // namespace

// The segments are left out, as the source's belong to its own children; Awake() collects the
// copy's.
UIGapProgress::UIGapProgress(const UIGapProgress& other)
    : Engine::ComponentOf<UIGapProgress>(other), mValue(other.mValue), mDuration(other.mDuration) {}

void UIGapProgress::Awake() {
  mElements.clear();
  const Engine::Transform& transform = GetSceneObject()->GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    if (auto element = transform.GetChild(i)->GetSceneObject()->GetComponent<UIGapProgressElement>()) {
      mElements.push_back(std::move(element));
    }
  }
  mGap = mElements.empty() ? 0.0f : 1.0f / static_cast<float>(mElements.size());
  CheckElements();
}

bool UIGapProgress::CheckElements() const {
  if (!mElements.empty()) return true;
  Engine::Console::LogError(kNoElements);
  return false;
}

void UIGapProgress::SetValue(float value) {
  if (!CheckElements()) return;
  mStartValue = mValue;
  mValue = value;
  mTime = Now();
  mStartTween = true;
}

void UIGapProgress::SetValue(float value, bool easing) {
  if (easing) {
    SetValue(value);
    return;
  }
  mValue = value;
  mStartTween = false;
  Draw(value);
}

void UIGapProgress::Update() {
  if (!mStartTween) return;
  const double elapsed = Now() - mTime;
  if (elapsed > mDuration) {
    Draw(mValue);
    mStartTween = false;
    return;
  }
  // A zero duration gives t = 1 here when no time has passed yet, which avoids dividing by zero.
  const float t = mDuration > 0 ? static_cast<float>(elapsed / mDuration) : 1.0f;
  Draw(mStartValue + (mValue - mStartValue) * t);
}

void UIGapProgress::Draw(float value) {
  for (std::size_t i = 0; i < mElements.size(); ++i) {
    // With four segments and value 0.6 the gap is 0.25 and the results are 2.4, 1.4, 0.4 and -0.6;
    // the image's clamping turns them into full, full, 0.4 and empty.
    mElements[i]->SetValue((value - mGap * static_cast<float>(i)) / mGap);
  }
}

void UIGapProgress::Fields(Engine::RecordFields<UIGapProgress>& fields) {
  fields.Field("mValue", &UIGapProgress::mValue).Field("mDuration", &UIGapProgress::mDuration);
}

}  // namespace Game
