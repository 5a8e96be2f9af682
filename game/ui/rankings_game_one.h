#pragma once
// One row of a ranking list: name, rank, revenue and reward, a medal for the first three places
// instead of the rank text, a button, and a background tinted for the player's own row.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "engine/scene/component_of.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
template <class T>
class RecordFields;
}  // namespace Engine

namespace Game {

class RankingsGameOne : public Engine::ComponentOf<RankingsGameOne> {
  ENGINE_OBJECT(RankingsGameOne)

 public:
  std::shared_ptr<Engine::Text> _mTxtName;
  std::shared_ptr<Engine::Text> _mRank;
  std::shared_ptr<Engine::Text> _mRevenue;
  std::shared_ptr<Engine::Text> _mReward;
  std::shared_ptr<Engine::Button> _mButton;
  std::shared_ptr<Engine::SceneObject> RankFirst;
  std::shared_ptr<Engine::SceneObject> RankSecond;
  std::shared_ptr<Engine::SceneObject> RankThird;
  std::shared_ptr<Engine::Image> Self_Bg;

  RankingsGameOne() = default;
  RankingsGameOne(const RankingsGameOne&) = default;

  void Refresh(const std::string& name, std::int32_t rank, const std::string& revenue,
               const std::string& reward, bool isAi, bool activeBtn);
  // Replaces every listener of the button's click with one that calls `cb` (when set).
  void RigsterBtn(Engine::Delegate<void()> cb);

  void RemapReferences(const Engine::CloneMap& map) override;
  static void Fields(Engine::RecordFields<RankingsGameOne>& fields);
};

}  // namespace Game
