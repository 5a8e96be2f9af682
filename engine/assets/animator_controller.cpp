/*
 * Turns an animator controller's JSON record into an asset and looks up its parameters and states
 * by name. Decode parses the entry, fills the object through the field tables declared by the
 * Fields methods, then has Check report contents that do not fit together. Lookups return pointers
 * into the asset's own vectors, so they hold until ReleaseContent empties those.
 */
#include "engine/assets/animator_controller.h"

#include <algorithm>
#include <unordered_set>

#include "engine/assets/asset_json.h"

ENGINE_REGISTER(Engine::AnimatorController, "Engine.AnimatorController", Engine,
                .Base<Engine::Asset>())

namespace Engine {
namespace {

// An enum read from a number can hold a value with no enumerator: 2 matches no case and gives
// false. Without a default case, compilers can warn when a new enumerator is not listed here.
bool IsParameterType(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
    case AnimatorParameterType::Int:
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger: return true;
  }
  return false;
}

// Linear search in which the first match wins; CheckNames reports duplicates.
template <class T>
const T* FindNamed(const std::vector<T>& items, std::string_view name) {
  auto found =
      std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
  return found == items.end() ? nullptr : &*found;
}

template <class T>
void CheckNames(const std::vector<T>& items, const char* what, FieldReadContext& context) {
  // The set holds views into the items' own strings, which stay put while the items are const.
  std::unordered_set<std::string_view> names;
  for (const T& item : items) {
    if (item.name.empty()) context.Fail(std::string("a ") + what + " without a name");
    if (!names.insert(item.name).second) {
      context.Fail(std::string("two ") + what + "s named \"" + item.name + "\"");
    }
  }
}

}  // namespace

// The quoted names are the keys of the JSON record, so changing one changes the format that is
// read.
void AnimatorParameter::Fields(RecordFields<AnimatorParameter>& fields) {
  fields.Field("name", &AnimatorParameter::name)
      .Field("type", &AnimatorParameter::type)
      .Field("defaultFloat", &AnimatorParameter::defaultFloat)
      .Field("defaultInt", &AnimatorParameter::defaultInt)
      .Field("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorState::Fields(RecordFields<AnimatorState>& fields) {
  fields.Field("name", &AnimatorState::name)
      .Field("length", &AnimatorState::length)
      .Field("loop", &AnimatorState::loop)
      .Field("speed", &AnimatorState::speed);
}

void AnimatorController::Fields(RecordFields<AnimatorController>& fields) {
  fields.Field("defaultState", &AnimatorController::mDefaultState)
      .Field("parameters", &AnimatorController::mParameters)
      .Field("states", &AnimatorController::mStates);
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  return FindNamed(mParameters, name);
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  return FindNamed(mStates, name);
}

// An empty default name means the first state. A name that matches no state gives null, which
// Check reports at decoding.
const AnimatorState* AnimatorController::GetDefaultState() const {
  if (mStates.empty()) return nullptr;
  return mDefaultState.empty() ? &mStates.front() : FindState(mDefaultState);
}

DecodedAsset AnimatorController::Decode(const AssetEntry& entry) {
  const nlohmann::json json = AssetJson::Parse(entry);
  FieldReadContext context(entry.Describe());
  auto controller = std::make_shared<AnimatorController>();
  RecordFields<AnimatorController>::Get().Read(json, *controller, context);
  controller->Check(context);
  // The empty parts are the references and the later check, as a controller points at no other
  // asset.
  return {controller, {}, {}};
}

void AnimatorController::Check(FieldReadContext& context) const {
  CheckNames(mParameters, "parameter", context);
  CheckNames(mStates, "state", context);
  for (const AnimatorParameter& parameter : mParameters) {
    if (!IsParameterType(parameter.type)) {
      context.Fail("parameter \"" + parameter.name + "\" has the unknown type " +
                   std::to_string(static_cast<int>(parameter.type)));
    }
  }
  for (const AnimatorState& state : mStates) {
    // Zero is accepted; just lengths below it are reported.
    if (state.length < 0) context.Fail("state \"" + state.name + "\" has a negative length");
  }
  if (!mDefaultState.empty() && !FindState(mDefaultState)) {
    context.Fail("the default state \"" + mDefaultState + "\" is not one of the states");
  }
}

// Pointers handed out earlier by FindParameter, FindState or GetDefaultState dangle after this.
void AnimatorController::ReleaseContent() {
  mParameters.clear();
  mStates.clear();
  mDefaultState.clear();
}

}  // namespace Engine
