#pragma once
// The base of controls the player operates: whether it reacts (interactable), and the colour
// tint of its target graphic in each state (normal, pressed while a pointer holds it down,
// disabled when not interactable). When no target graphic is set, it takes the graphic on its
// own object when it wakes.
//
// Subclasses that override Awake, OnEnable, OnDisable, OnPointerDown, OnPointerUp or
// RemapReferences call the Selectable version.

#include <cstdint>
#include <memory>

#include "engine/scene/component.h"
#include "engine/ui/color_block.h"
#include "engine/ui/pointer_handlers.h"

namespace Engine {

class Graphic;

enum class SelectableTransition : std::uint8_t { None, ColorTint };
enum class SelectionState : std::uint8_t { Normal, Pressed, Disabled };

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  ENGINE_OBJECT(Selectable)

 public:
  bool IsInteractable() const { return mInteractable; }
  void SetInteractable(bool interactable);
  SelectableTransition GetTransition() const { return mTransition; }
  void SetTransition(SelectableTransition transition);
  const ColorBlock& GetColors() const { return mColors; }
  void SetColors(const ColorBlock& colors);
  std::shared_ptr<Graphic> GetTargetGraphic() const { return mTargetGraphic.lock(); }
  void SetTargetGraphic(const std::shared_ptr<Graphic>& graphic);

  SelectionState CurrentSelectionState() const;

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void RemapReferences(const CloneMap& map) override;
  static void Fields(RecordFields<Selectable>& fields);

 protected:
  Selectable() = default;
  // Copies the settings; the copy is not pressed.
  Selectable(const Selectable& other);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ApplyTransition();
  void ClearTint();

  bool mInteractable = true;
  SelectableTransition mTransition = SelectableTransition::ColorTint;
  ColorBlock mColors;
  std::weak_ptr<Graphic> mTargetGraphic;
  bool mPressed = false;
};

}  // namespace Engine
