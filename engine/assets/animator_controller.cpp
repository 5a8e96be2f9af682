/*
 * Turns the JSON record of an animator controller into an object and answers lookups in it by
 * name, by hash and by index. Decode reads the fields and then runs Check, which refuses bad
 * content and also fills in the name hashes, so the lookups by hash depend on it. The base layer's
 * states are stored apart from those of the extra layers; LayerStates hides that difference, and
 * the per-layer lookups go through it. After ReleaseContent the same lookups find nothing and
 * return null, -1 or an empty list.
 */
#include "engine/assets/animator_controller.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/animator_name_hash.h"
#include "engine/assets/detail/asset_json.h"

ENGINE_REGISTER(Engine::AnimatorController, "Engine.AnimatorController", Engine,
                .Base<Engine::Asset>())

namespace Engine {
namespace {

// The enum has int as its underlying type, so a value between the named ones, such as 2, can be
// held without matching any of them.
bool IsParameterType(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
    case AnimatorParameterType::Int:
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger: return true;
  }
  return false;
}

// Returns a pointer into the vector itself, which stays good only until that vector changes.
// IndexOf depends on this to work out a position.
template <class T>
const T* FindNamed(const std::vector<T>& items, std::string_view name) {
  auto found =
      std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
  return found == items.end() ? nullptr : &*found;
}

// Names present and unique, and no two of them with the same hash; stores each hash.
template <class T>
void CheckNames(std::vector<T>& items, std::int32_t T::*hash, const std::string& what,
                const std::string& where, FieldReadContext& context) {
  // Both containers hold views of the names inside items, so the items must not be moved or
  // renamed while the loop runs.
  std::unordered_set<std::string_view> names;
  std::unordered_map<std::int32_t, std::string_view> hashes;
  for (T& item : items) {
    if (item.name.empty()) context.Fail("a " + what + " without a name" + where);
    // Tested before the hash, since equal names also have equal hashes and would otherwise be
    // described as a collision of two different names.
    if (!names.insert(item.name).second) {
      context.Fail("two " + what + "s named \"" + item.name + "\"" + where);
    }
    item.*hash = AnimatorNameHash(item.name);
    // emplace keeps the entry that is already there, so on a collision other is the earlier name
    // and the message can quote both.
    auto [other, inserted] = hashes.emplace(item.*hash, item.name);
    if (!inserted) {
      context.Fail("the " + what + " names \"" + std::string(other->second) + "\" and \"" +
                   item.name + "\" share the hash " + std::to_string(item.*hash) + where);
    }
  }
}

// The layer argument is only a tail for messages: empty for the base layer, " of layer 1" for the
// first extra one. The states are not const because CheckNames writes their hashes. A length of 0
// is accepted, and an empty default name is too, as it stands for the first state.
void CheckLayer(std::vector<AnimatorState>& states, const std::string& defaultState,
                const std::string& layer, FieldReadContext& context) {
  CheckNames(states, &AnimatorState::shortNameHash, "state", layer, context);
  for (const AnimatorState& state : states) {
    if (state.length < 0) context.Fail("state \"" + state.name + "\" has a negative length");
  }
  if (!defaultState.empty() && !FindNamed(states, defaultState)) {
    context.Fail("the default state \"" + defaultState + "\" is not one of the states" + layer);
  }
}

int IndexOf(const std::vector<AnimatorState>& states, std::string_view name) {
  const AnimatorState* state = FindNamed(states, name);
  // The subtraction is valid because FindNamed points into this same vector.
  return state ? static_cast<int>(state - states.data()) : -1;
}

}  // namespace

// nameHash is not among the fields: CheckNames computes it from the name, so a record cannot
// supply one that disagrees.
void AnimatorParameter::Fields(RecordFields<AnimatorParameter>& fields) {
  fields.Field("name", &AnimatorParameter::name)
      .Field("type", &AnimatorParameter::type)
      .Field("defaultFloat", &AnimatorParameter::defaultFloat)
      .Field("defaultInt", &AnimatorParameter::defaultInt)
      .Field("defaultBool", &AnimatorParameter::defaultBool);
}

// As with parameters, the hash is left out here and computed by CheckNames.
void AnimatorState::Fields(RecordFields<AnimatorState>& fields) {
  fields.Field("name", &AnimatorState::name)
      .Field("length", &AnimatorState::length)
      .Field("loop", &AnimatorState::loop)
      .Field("speed", &AnimatorState::speed);
}

void AnimatorLayer::Fields(RecordFields<AnimatorLayer>& fields) {
  fields.Field("name", &AnimatorLayer::name)
      .Field("defaultState", &AnimatorLayer::defaultState)
      .Field("states", &AnimatorLayer::states);
}

void AnimatorController::Fields(RecordFields<AnimatorController>& fields) {
  fields.Field("defaultState", &AnimatorController::mDefaultState)
      .Field("parameters", &AnimatorController::mParameters)
      .Field("states", &AnimatorController::mStates)
      .Field("layers", &AnimatorController::mLayers);
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  return FindNamed(mParameters, name);
}

// Searches the base layer only; a state of an extra layer is reached through FindStateIndex.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  return FindNamed(mStates, name);
}

const AnimatorState* AnimatorController::GetDefaultState() const {
  const int index = DefaultStateIndex(0);
  return index < 0 ? nullptr : &mStates[static_cast<std::size_t>(index)];
}

int AnimatorController::LayerCount() const {
  // The base layer counts even when it has no states, as long as there are extra layers: no
  // top-level states and two entries in mLayers give 3.
  return mStates.empty() && mLayers.empty() ? 0 : 1 + static_cast<int>(mLayers.size());
}

const std::vector<AnimatorState>& AnimatorController::LayerStates(int layer) const {
  // Static, so that the reference returned for a layer out of range stays valid after the call.
  static const std::vector<AnimatorState> kNone;
  if (layer == 0) return mStates;
  if (layer < 0 || layer > static_cast<int>(mLayers.size())) return kNone;
  // Layer n is entry n - 1, since the base layer is not in mLayers. With two extra layers, 1 and 2
  // reach entries 0 and 1, and 3 was turned away above.
  return mLayers[static_cast<std::size_t>(layer - 1)].states;
}

int AnimatorController::DefaultStateIndex(int layer) const {
  const std::vector<AnimatorState>& states = LayerStates(layer);
  // This also guards the index into mLayers below: a layer out of range has the empty list and
  // leaves here.
  if (states.empty()) return -1;
  const std::string& name =
      layer == 0 ? mDefaultState : mLayers[static_cast<std::size_t>(layer - 1)].defaultState;
  return name.empty() ? 0 : IndexOf(states, name);
}

// At most one state can match, because CheckNames refuses a shared hash within a layer. The same
// hash may occur in another layer, so the layer must be given.
int AnimatorController::FindStateIndex(int layer, std::int32_t shortNameHash) const {
  const std::vector<AnimatorState>& states = LayerStates(layer);
  auto found = std::find_if(states.begin(), states.end(), [&](const AnimatorState& state) {
    return state.shortNameHash == shortNameHash;
  });
  return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

int AnimatorController::FindParameterIndex(std::int32_t nameHash) const {
  auto found =
      std::find_if(mParameters.begin(), mParameters.end(),
                   [&](const AnimatorParameter& item) { return item.nameHash == nameHash; });
  return found == mParameters.end() ? -1 : static_cast<int>(found - mParameters.begin());
}

DecodedAsset AnimatorController::Decode(const AssetEntry& entry) {
  const nlohmann::json json = AssetJson::Parse(entry);
  FieldReadContext context(entry.Describe());
  auto controller = std::make_shared<AnimatorController>();
  RecordFields<AnimatorController>::Get().Read(json, *controller, context);
  // Has to follow Read, as the hashes are computed from the names just read.
  controller->Check(context);
  // The two empty members say that a controller references no other asset and needs no check once
  // references are resolved.
  return {controller, {}, {}};
}

// Parameters and the states of each layer are checked as separate lists, so a parameter and a
// state, or states in two layers, may share a name.
void AnimatorController::Check(FieldReadContext& context) {
  CheckNames(mParameters, &AnimatorParameter::nameHash, "parameter", "", context);
  for (const AnimatorParameter& parameter : mParameters) {
    if (!IsParameterType(parameter.type)) {
      context.Fail("parameter \"" + parameter.name + "\" has the unknown type " +
                   std::to_string(static_cast<int>(parameter.type)));
    }
  }
  CheckLayer(mStates, mDefaultState, "", context);
  for (std::size_t i = 0; i < mLayers.size(); ++i) {
    AnimatorLayer& layer = mLayers[i];
    // i + 1 is the number that LayerStates uses for this layer, so messages and callers count
    // alike.
    CheckLayer(layer.states, layer.defaultState, " of layer " + std::to_string(i + 1), context);
  }
}

void AnimatorController::ReleaseContent() {
  mParameters.clear();
  mStates.clear();
  mLayers.clear();
  mDefaultState.clear();
}

}  // namespace Engine
