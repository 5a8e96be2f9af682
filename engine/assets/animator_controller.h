#pragma once
// An animator controller ("anim_c"): the parameters and states that an animator plays, as a JSON
// record.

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

  static void Fields(RecordFields<AnimatorParameter>& fields);
};

struct AnimatorState {
  std::string name;
  float length = 0.0f;  // seconds at speed 1
  bool loop = false;
  float speed = 1.0f;

  static void Fields(RecordFields<AnimatorState>& fields);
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

  static DecodedAsset Decode(const AssetEntry& entry);
  static void Fields(RecordFields<AnimatorController>& fields);

 protected:
  void ReleaseContent() override;

 private:
  void Check(FieldReadContext& context) const;

  std::string mDefaultState;
  std::vector<AnimatorParameter> mParameters;
  std::vector<AnimatorState> mStates;
};

}  // namespace Engine
