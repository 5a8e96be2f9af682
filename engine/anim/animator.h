#pragma once
// Plays the states of an animator controller, one state per layer at a time, and holds the
// controller's parameters. Each frame (its Update, by the scaled frame time times Speed) the
// state of every layer advances; a cross-fade runs the next state beside the current one for
// the transition's duration, then makes it current. Parameters are set and read by the hash of
// their name (StringToHash); they are values that game code and UI read back, since
// controllers here carry no transition graph of their own.
//
// Without a controller, or for a layer or state it does not have, every call does nothing and
// every query answers zero. A controller whose content is released (its bundle unloaded) counts
// as none.
//
//   animator->CrossFade(Animator::StringToHash("Walk"), 0.25f);
//   if (animator->GetCurrentAnimatorStateInfo(0).IsName(walk)) ...

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator_state_info.h"
#include "engine/assets/animator_controller.h"
#include "engine/scene/component_of.h"

namespace Engine {

template <class T>
class RecordFields;

class Animator final : public ComponentOf<Animator> {
  ENGINE_OBJECT(Animator)

 public:
  Animator() = default;
  Animator(const Animator& other);

  static std::int32_t StringToHash(std::string_view name);

  const std::shared_ptr<AnimatorController>& GetController() const { return mController; }
  // Every layer starts its default state at time 0; parameters take their defaults.
  void SetController(std::shared_ptr<AnimatorController> controller);
  int LayerCount() const;

  float GetSpeed() const { return mSpeed; }
  // Refuses (false, logged) a speed that is not a finite number.
  bool SetSpeed(float speed);

  // Cross-fades `layer` (-1: the first layer that has the state) into the state, over
  // `normalizedTransitionDuration` times the current state's length; the state starts at
  // `normalizedTimeOffset` of its length and the transition at `normalizedTransitionTime` of its
  // duration. A zero duration, or a layer that plays nothing yet, switches at once. False when
  // no layer has the state.
  bool CrossFade(std::int32_t stateHash, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = 0.0f, float normalizedTransitionTime = 0.0f);
  bool Play(std::int32_t stateHash, int layer = -1, float normalizedTime = 0.0f);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // All zero unless the layer is in a transition.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  // False, changing nothing, for an id the controller has no parameter of that type for.
  bool SetBool(std::int32_t id, bool value);
  bool SetInteger(std::int32_t id, int value);
  bool SetFloat(std::int32_t id, float value);
  bool SetTrigger(std::int32_t id);
  bool ResetTrigger(std::int32_t id);
  bool GetBool(std::int32_t id) const;  // also a trigger's state
  int GetInteger(std::int32_t id) const;
  float GetFloat(std::int32_t id) const;

  // One advance of every layer by `seconds` of animator time (before Speed).
  void Advance(float seconds);

  static void Fields(RecordFields<Animator>& fields);

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Playing {
    int state = -1;  // index in the layer's states
    float normalizedTime = 0.0f;
  };
  struct Layer {
    Playing current;
    Playing next;
    float transitionSeconds = 0.0f;
    float transitionElapsed = 0.0f;
  };
  union ParameterValue {
    bool b;
    int i;
    float f;
  };

  void Reset();
  const AnimatorState* StateOf(int layer, const Playing& playing) const;
  AnimatorStateInfo InfoOf(int layer, const Playing& playing) const;
  void AdvancePlaying(int layer, Playing& playing, float seconds) const;
  int LayerWith(std::int32_t stateHash, int layer) const;
  // The parameter of that id and type, or null.
  ParameterValue* Parameter(std::int32_t id, AnimatorParameterType type);
  const ParameterValue* Parameter(std::int32_t id, AnimatorParameterType type) const;

  std::shared_ptr<AnimatorController> mController;
  float mSpeed = 1.0f;
  std::vector<Layer> mLayers;
  std::vector<ParameterValue> mParameters;  // parallel to the controller's parameters
};

}  // namespace Engine
