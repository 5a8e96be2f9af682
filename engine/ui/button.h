#pragma once
// A control that raises its click event when tapped while interactable.
//
// A copy made by Instantiate keeps the settings but starts with no click listeners: listeners
// are connections of the running game, not part of the object.

#include "engine/core/multicast_delegate.h"
#include "engine/scene/component_of.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"

namespace Engine {

class Button : public ComponentOf<Button, Selectable>, public IPointerClickHandler {
  ENGINE_OBJECT(Button)

 public:
  Button() = default;
  Button(const Button& other);

  MulticastDelegate<void()>& OnClick() { return mOnClick; }

  // Raises the click event when active, enabled and interactable.
  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  MulticastDelegate<void()> mOnClick;
};

}  // namespace Engine
