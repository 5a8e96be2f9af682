/*
 * Keeps a control's pressed and interactable flags and shows the resulting state as a tint on its
 * target graphic. Setters and pointer events change a flag, then call ApplyTransition, which
 * derives the state afresh and sends the matching colour. ClearTint takes the tint off again, and
 * has to run while the old graphic and transition are still set.
 */
#include "engine/ui/selectable.h"

#include "engine/assets/field_registry.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

ENGINE_REGISTER(Engine::Selectable, "Engine.Selectable", Engine,
                .Base<Engine::Component>()
                    .Implements<Engine::IPointerDownHandler>()
                    .Implements<Engine::IPointerUpHandler>())
ENGINE_FIELDS(Engine::Selectable)

namespace Engine {

// The target still points at the original's graphic here; RemapReferences redirects it afterwards.
// A new setting must be added to this list, or copies start with its default.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      mInteractable(other.mInteractable),
      mTransition(other.mTransition),
      mColors(other.mColors),
      mTargetGraphic(other.mTargetGraphic) {}

void Selectable::SetInteractable(bool interactable) {
  mInteractable = interactable;
  // Dropping the press here means that a control made interactable again does not come back
  // pressed.
  if (!interactable) mPressed = false;
  ApplyTransition();
}

void Selectable::SetTransition(SelectableTransition transition) {
  if (transition == mTransition) return;
  // ClearTint acts only under ColorTint, so it must run before the mode changes, or the old tint
  // would stay.
  ClearTint();
  mTransition = transition;
  ApplyTransition();
}

void Selectable::SetColors(const ColorBlock& colors) {
  mColors = colors;
  ApplyTransition();
}

void Selectable::SetTargetGraphic(const std::shared_ptr<Graphic>& graphic) {
  ClearTint();
  mTargetGraphic = graphic;
  ApplyTransition();
}

SelectionState Selectable::CurrentSelectionState() const {
  // Not being interactable outranks a press.
  if (!mInteractable) return SelectionState::Disabled;
  return mPressed ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
  (void)eventData;
  if (!mInteractable) return;
  mPressed = true;
  ApplyTransition();
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
  (void)eventData;
  mPressed = false;
  ApplyTransition();
}

void Selectable::RemapReferences(const CloneMap& map) {
  map.Remap(mTargetGraphic);
}

void Selectable::Awake() {
  // A reference that was never set also counts as expired, so this covers both an unset and a
  // destroyed graphic.
  if (mTargetGraphic.expired()) mTargetGraphic = GetSceneObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  ApplyTransition();
}

void Selectable::OnDisable() {
  mPressed = false;
  // White leaves the graphic's own colour as it is. ApplyTransition would not do here, since it
  // returns early on a disabled component.
  ClearTint();
}

void Selectable::ClearTint() {
  auto graphic = GetTargetGraphic();
  if (graphic && mTransition == SelectableTransition::ColorTint) {
    graphic->CrossFadeColor(glm::vec4(1.0f));
  }
}

void Selectable::ApplyTransition() {
  auto graphic = GetTargetGraphic();
  if (!graphic || !IsActiveAndEnabled() || mTransition != SelectableTransition::ColorTint) return;
  glm::vec4 tint = mColors.normalColor;
  switch (CurrentSelectionState()) {
    case SelectionState::Normal: break;
    case SelectionState::Pressed: tint = mColors.pressedColor; break;
    case SelectionState::Disabled: tint = mColors.disabledColor; break;
  }
  // The multiplier scales alpha along with the colour channels.
  graphic->CrossFadeColor(tint * mColors.colorMultiplier);
}

void Selectable::Fields(RecordFields<Selectable>& fields) {
  fields.Field("interactable", &Selectable::mInteractable)
      .Field("transition", &Selectable::mTransition)
      .Field("colors", &Selectable::mColors)
      .Field("targetGraphic", &Selectable::mTargetGraphic);
}

}  // namespace Engine
