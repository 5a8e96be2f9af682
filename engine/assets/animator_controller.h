#pragma once
// An animator controller ("anim_c"): the parameters and states that an animator plays, as a JSON
// record. The states sit in layers: the top-level states form the base layer (0), each entry of
// "layers" one more layer. States and parameters are found by the hash of their name
// (AnimatorNameHash); a controller in which two names of one list share a hash is refused.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/record_fields.h"

namespace Engine {

enum class AnimatorParameterType : int { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
  std::int32_t nameHash = 0;  // set when the controller is read

  static void Fields(RecordFields<AnimatorParameter>& fields);
};

struct AnimatorState {
  std::string name;
  float length = 0.0f;  // seconds at speed 1
  bool loop = false;
  float speed = 1.0f;
  std::int32_t shortNameHash = 0;  // set when the controller is read

  static void Fields(RecordFields<AnimatorState>& fields);
};

struct AnimatorLayer {
  std::string name;
  std::string defaultState;
  std::vector<AnimatorState> states;

  static void Fields(RecordFields<AnimatorLayer>& fields);
};

class AnimatorController final : public Asset {
  ENGINE_OBJECT(AnimatorController)

 public:
  AnimatorController() = default;

  const std::vector<AnimatorParameter>& GetParameters() const { return mParameters; }
  const std::vector<AnimatorState>& GetStates() const { return mStates; }
  // Null when there is no such parameter or state.
  const AnimatorParameter* FindParameter(std::string_view name) const;
  const AnimatorState* FindState(std::string_view name) const;
  // The state named as default, or the first; null without states.
  const AnimatorState* GetDefaultState() const;

  // The base layer and the extra ones; 0 once the content is released.
  int LayerCount() const;
  // Empty for a layer out of range.
  const std::vector<AnimatorState>& LayerStates(int layer) const;
  // The index in LayerStates of the layer's default state, or -1 without states.
  int DefaultStateIndex(int layer) const;
  // The index in LayerStates of the state with that short-name hash, or -1.
  int FindStateIndex(int layer, std::int32_t shortNameHash) const;
  // The index in GetParameters of the parameter with that name hash, or -1.
  int FindParameterIndex(std::int32_t nameHash) const;

  static DecodedAsset Decode(const AssetEntry& entry);
  static void Fields(RecordFields<AnimatorController>& fields);

 protected:
  void ReleaseContent() override;

 private:
  void Check(FieldReadContext& context);

  std::string mDefaultState;
  std::vector<AnimatorParameter> mParameters;
  std::vector<AnimatorState> mStates;
  std::vector<AnimatorLayer> mLayers;  // after the base layer
};

}  // namespace Engine
