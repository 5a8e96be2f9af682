#pragma once
// A control that is on or off; a tap while interactable flips it. Its graphic (a check mark) is
// shown when on and faded out when off. Setting the state raises the value-changed event when the
// state changes.
//
// A copy made by Instantiate keeps the settings but starts with no listeners.

#include <memory>

#include "engine/core/multicast_delegate.h"
#include "engine/scene/component_of.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"

namespace Engine {

class Graphic;
template <class T>
class RecordFields;

class Toggle : public ComponentOf<Toggle, Selectable>, public IPointerClickHandler {
  ENGINE_OBJECT(Toggle)

 public:
  Toggle() = default;
  Toggle(const Toggle& other);

  bool IsOn() const { return mIsOn; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  MulticastDelegate<void(bool)>& OnValueChanged() { return mOnValueChanged; }

  std::shared_ptr<Graphic> GetGraphic() const { return mGraphic.lock(); }
  void SetGraphic(const std::shared_ptr<Graphic>& graphic);

  void OnPointerClick(const PointerEventData& eventData) override;
  void RemapReferences(const CloneMap& map) override;
  static void Fields(RecordFields<Toggle>& fields);

 protected:
  void OnEnable() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool mIsOn = true;
  std::weak_ptr<Graphic> mGraphic;
  MulticastDelegate<void(bool)> mOnValueChanged;
};

}  // namespace Engine
