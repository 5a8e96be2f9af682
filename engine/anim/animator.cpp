/*
 * Keeps the playback clocks of an animator controller's states: each layer holds a current state
 * and, during a cross-fade, a next one. Update passes the frame's time to Advance, which moves the
 * clocks and makes the next state current when its transition ends; CrossFade and Play rewrite a
 * layer, and the getters report it. Parameter values live in a second list. Both lists follow the
 * controller's own order by index, so Reset must rebuild them whenever the controller changes.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/assets/animator_name_hash.h"
#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/loop/runtime.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER(Engine::Animator, "Engine.Animator", Engine, .Base<Engine::Component>())
ENGINE_FIELDS(Engine::Animator)

namespace Engine {

namespace {

// Turns NaN and infinities into 0 so that they cannot spread into the clocks.
float Finite(float value) {
  return std::isfinite(value) ? value : 0.0f;
}

// Seconds the state lasts when played at its own speed.
float SecondsOf(const AnimatorState& state) {
  // A length of 3 at speed 2 or -2 lasts 1.5 seconds; speed 0 falls back to the plain length
  // instead of dividing by zero.
  return state.speed != 0.0f ? state.length / std::abs(state.speed) : state.length;
}

}  // namespace

Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other), mController(other.mController), mSpeed(other.mSpeed) {
  // A copy shares the controller but starts from its default states and parameter values, not from
  // the other's playback.
  Reset();
}

std::int32_t Animator::StringToHash(std::string_view name) {
  return AnimatorNameHash(name);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  mController = std::move(controller);
  Reset();
}

int Animator::LayerCount() const {
  // Taking the smaller count keeps every index below it valid in both the controller and mLayers.
  return mController ? std::min(mController->LayerCount(), static_cast<int>(mLayers.size())) : 0;
}

bool Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed)) {
    Console::LogWarning("Animator.SetSpeed(" + std::to_string(speed) +
                        "): not a finite number; kept the current speed");
    return false;
  }
  mSpeed = speed;
  return true;
}

bool Animator::CrossFade(std::int32_t stateHash, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset, float normalizedTransitionTime) {
  // A negative layer means the first one that has the state. Past this check the controller is set
  // and the state exists in that layer.
  layer = LayerWith(stateHash, layer);
  if (layer < 0) return false;
  Layer& playing = mLayers[static_cast<std::size_t>(layer)];
  const Playing target{mController->FindStateIndex(layer, stateHash),
                       std::max(Finite(normalizedTimeOffset), 0.0f)};
  const AnimatorState* from = StateOf(layer, playing.current);
  // The duration is a fraction of the current state's time: 0.25 of a 2 second state fades for 0.5
  // seconds. With no current state there is nothing to fade from, so the switch is immediate.
  const float seconds =
      from ? std::max(Finite(normalizedTransitionDuration), 0.0f) * SecondsOf(*from) : 0.0f;
  if (seconds <= 0.0f) {
    // Also drops a transition that was still running.
    playing = Layer{target, {}, 0.0f, 0.0f};
    return true;
  }
  // During a running transition this replaces its target, while the current state plays on.
  playing.next = target;
  playing.transitionSeconds = seconds;
  // Starts the fade part of the way through: 0.5 of a 0.5 second fade counts 0.25 seconds as
  // already elapsed.
  playing.transitionElapsed = std::clamp(Finite(normalizedTransitionTime), 0.0f, 1.0f) * seconds;
  return true;
}

bool Animator::Play(std::int32_t stateHash, int layer, float normalizedTime) {
  return CrossFade(stateHash, 0.0f, layer, normalizedTime, 0.0f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  return InfoOf(layer, mLayers[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  return InfoOf(layer, mLayers[static_cast<std::size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < LayerCount() &&
         StateOf(layer, mLayers[static_cast<std::size_t>(layer)].next) != nullptr;
}

bool Animator::SetBool(std::int32_t id, bool value) {
  ParameterValue* parameter = Parameter(id, AnimatorParameterType::Bool);
  if (parameter) parameter->b = value;
  // The result tells whether a parameter with this id and type exists, not whether its value
  // changed; the other setters do the same.
  return parameter != nullptr;
}

bool Animator::SetInteger(std::int32_t id, int value) {
  ParameterValue* parameter = Parameter(id, AnimatorParameterType::Int);
  if (parameter) parameter->i = value;
  return parameter != nullptr;
}

bool Animator::SetFloat(std::int32_t id, float value) {
  ParameterValue* parameter = Parameter(id, AnimatorParameterType::Float);
  if (parameter) parameter->f = value;
  return parameter != nullptr;
}

bool Animator::SetTrigger(std::int32_t id) {
  ParameterValue* parameter = Parameter(id, AnimatorParameterType::Trigger);
  if (parameter) parameter->b = true;
  return parameter != nullptr;
}

bool Animator::ResetTrigger(std::int32_t id) {
  ParameterValue* parameter = Parameter(id, AnimatorParameterType::Trigger);
  if (parameter) parameter->b = false;
  return parameter != nullptr;
}

bool Animator::GetBool(std::int32_t id) const {
  const ParameterValue* parameter = Parameter(id, AnimatorParameterType::Bool);
  // Triggers keep their value in the same field as bools and can be read here, though SetBool
  // refuses them.
  if (!parameter) parameter = Parameter(id, AnimatorParameterType::Trigger);
  return parameter && parameter->b;
}

int Animator::GetInteger(std::int32_t id) const {
  const ParameterValue* parameter = Parameter(id, AnimatorParameterType::Int);
  return parameter ? parameter->i : 0;
}

float Animator::GetFloat(std::int32_t id) const {
  const ParameterValue* parameter = Parameter(id, AnimatorParameterType::Float);
  return parameter ? parameter->f : 0.0f;
}

void Animator::Advance(float seconds) {
  // Only the animator's speed enters here; a state's own speed is already counted in SecondsOf.
  const float step = Finite(seconds) * mSpeed;
  for (int index = 0; index < LayerCount(); ++index) {
    Layer& layer = mLayers[static_cast<std::size_t>(index)];
    AdvancePlaying(index, layer.current, step);
    if (!StateOf(index, layer.next)) continue;
    AdvancePlaying(index, layer.next, step);
    layer.transitionElapsed += std::abs(step);
    // With a 0.5 second fade and steps of 0.2, the third step reaches 0.6 and ends it. The next
    // state keeps the time it has already played.
    if (layer.transitionElapsed >= layer.transitionSeconds) {
      layer = Layer{layer.next, {}, 0.0f, 0.0f};
    }
  }
}

void Animator::Fields(RecordFields<Animator>& fields) {
  fields.Field("controller", &Animator::mController).Field("speed", &Animator::mSpeed);
}

void Animator::Awake() {
  // Fields exposes the members directly, so a loaded value skips the check in SetSpeed and the
  // Reset in SetController; both are made up for here.
  if (!std::isfinite(mSpeed)) {
    Console::LogWarning("Animator on \"" + GetSceneObject()->GetName() +
                        "\": speed is not a finite number; using 1");
    mSpeed = 1.0f;
  }
  Reset();
}

void Animator::Update() {
  Runtime* runtime = Runtime::Current();
  if (runtime) Advance(static_cast<float>(runtime->GetTime().DeltaTime()));
}

void Animator::Reset() {
  mLayers.clear();
  mParameters.clear();
  if (!mController) return;
  for (int layer = 0; layer < mController->LayerCount(); ++layer) {
    mLayers.push_back(Layer{{mController->DefaultStateIndex(layer), 0.0f}, {}, 0.0f, 0.0f});
  }
  for (const AnimatorParameter& parameter : mController->GetParameters()) {
    ParameterValue value{};
    switch (parameter.type) {
      case AnimatorParameterType::Float: value.f = parameter.defaultFloat; break;
      case AnimatorParameterType::Int: value.i = parameter.defaultInt; break;
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger: value.b = parameter.defaultBool; break;
    }
    // Exactly one value per parameter, in the controller's order, because Parameter uses the
    // controller's index on this list.
    mParameters.push_back(value);
  }
}

// Returns null for a negative or outdated index, which callers treat as an empty slot. The pointer
// refers into the controller's own list.
const AnimatorState* Animator::StateOf(int layer, const Playing& playing) const {
  if (!mController || playing.state < 0) return nullptr;
  const std::vector<AnimatorState>& states = mController->LayerStates(layer);
  return playing.state < static_cast<int>(states.size())
             ? &states[static_cast<std::size_t>(playing.state)]
             : nullptr;
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playing& playing) const {
  const AnimatorState* state = StateOf(layer, playing);
  if (!state) return {};
  return {state->shortNameHash, SecondsOf(*state), playing.normalizedTime, state->loop};
}

void Animator::AdvancePlaying(int layer, Playing& playing, float seconds) const {
  const AnimatorState* state = StateOf(layer, playing);
  if (!state) return;
  const float length = SecondsOf(*state);
  // Time is not wrapped, even for looping states: 5 seconds of a 2 second state read 2.5. The
  // step's sign is dropped, so a negative speed also moves forward. A state without length counts
  // as finished at 1.
  const float advanced = length > 0.0f ? playing.normalizedTime + std::abs(seconds) / length
                                       : 1.0f;
  // If the sum overflows, the last finite time is kept.
  playing.normalizedTime = std::isfinite(advanced) ? advanced : playing.normalizedTime;
}

int Animator::LayerWith(std::int32_t stateHash, int layer) const {
  if (layer >= LayerCount()) return -1;
  if (layer >= 0) return mController->FindStateIndex(layer, stateHash) >= 0 ? layer : -1;
  for (int index = 0; index < LayerCount(); ++index) {
    if (mController->FindStateIndex(index, stateHash) >= 0) return index;
  }
  return -1;
}

Animator::ParameterValue* Animator::Parameter(std::int32_t id, AnimatorParameterType type) {
  // Casting const away is sound because this overload runs on a non-const object.
  return const_cast<ParameterValue*>(std::as_const(*this).Parameter(id, type));
}

const Animator::ParameterValue* Animator::Parameter(std::int32_t id,
                                                    AnimatorParameterType type) const {
  if (!mController) return nullptr;
  const int index = mController->FindParameterIndex(id);
  if (index < 0 || index >= static_cast<int>(mParameters.size())) return nullptr;
  // A known id of another type is treated like an unknown one, so callers never touch the wrong
  // field.
  if (mController->GetParameters()[static_cast<std::size_t>(index)].type != type) return nullptr;
  return &mParameters[static_cast<std::size_t>(index)];
}

}  // namespace Engine
