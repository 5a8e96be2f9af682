/*
 * Keeps a toggle's graphic in step with its state: state changes, a new graphic and enabling all
 * end in one fade to alpha 1 or 0.
 */
#include "engine/ui/toggle.h"

#include "engine/assets/field_registry.h"
#include "engine/scene/clone_map.h"
#include "engine/ui/graphic.h"

ENGINE_REGISTER(Engine::Toggle, "Engine.Toggle", Engine,
                .Base<Engine::Selectable>().Implements<Engine::IPointerClickHandler>())
ENGINE_FIELDS(Engine::Toggle)

namespace Engine {

// Written out by hand to leave out mOnValueChanged, so a copy starts with an empty listener list.
Toggle::Toggle(const Toggle& other)
    : ComponentOf<Toggle, Selectable>(other),
      IPointerClickHandler(other),
      mIsOn(other.mIsOn),
      mGraphic(other.mGraphic) {}

void Toggle::SetGraphic(const std::shared_ptr<Graphic>& graphic) {
  mGraphic = graphic;
  ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData& eventData) {
  (void)eventData;
  if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!mIsOn);
}

void Toggle::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(mGraphic);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::Set(bool on, bool notify) {
  // An unchanged value neither fades nor notifies, so a listener that sets the same value again
  // does not loop.
  if (on == mIsOn) return;
  mIsOn = on;
  // The fade starts before listeners run, and they may flip the state again.
  ShowGraphic();
  if (notify) mOnValueChanged.Invoke(mIsOn);
}

void Toggle::ShowGraphic() {
  if (auto graphic = GetGraphic()) graphic->CrossFadeAlpha(mIsOn ? 1.0f : 0.0f);
}

void Toggle::Fields(RecordFields<Toggle>& fields) {
  fields.Base<Selectable>().Field("isOn", &Toggle::mIsOn).Field("graphic", &Toggle::mGraphic);
}

}  // namespace Engine
