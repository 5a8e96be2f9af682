/*
 * Writes one ranking entry into the row's widgets and connects its button. Refresh sets everything
 * that depends on the entry, so a row reused for another one keeps nothing of the last; the click
 * handler is set separately through RigsterBtn. Widgets that are not assigned are skipped.
 */
#include "game/ui/rankings_game_one.h"

#include "engine/assets/field_registry.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

ENGINE_REGISTER(Game::RankingsGameOne, "Game.RankingsGameOne", Game, .Base<Engine::Component>())
ENGINE_FIELDS(Game::RankingsGameOne)

namespace Game {

namespace {

constexpr glm::vec4 kOwnRowColor{0.96f, 0.92f, 0.71f, 1.0f};

void SetText(const std::shared_ptr<Engine::Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

void Show(const std::shared_ptr<Engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void RankingsGameOne::Refresh(const std::string& name, std::int32_t rank,
                              const std::string& revenue, const std::string& reward, bool isAi,
                              bool activeBtn) {
  SetText(_mTxtName, name);
  SetText(_mRank, std::to_string(rank));
  SetText(_mRevenue, revenue);
  SetText(_mReward, reward);
  if (_mButton) _mButton->SetInteractable(activeBtn);
  Show(RankFirst, rank == 1);
  Show(RankSecond, rank == 2);
  Show(RankThird, rank == 3);
  // Rank 2 shows the second medal and hides the number; a rank below 1 has no medal and keeps its
  // number.
  if (_mRank) _mRank->SetEnabled(rank < 1 || rank > 3);
  // White for AI rows; the tint has to be replaced explicitly when a row is reused.
  if (Self_Bg) Self_Bg->SetColor(isAi ? glm::vec4(1.0f) : kOwnRowColor);
}

void RankingsGameOne::RigsterBtn(Engine::Delegate<void()> cb) {
  if (!_mButton) return;
  // Without this, a row registered again on reuse would also run the callbacks of earlier entries.
  _mButton->OnClick().Clear();
  _mButton->OnClick().Add([cb = std::move(cb)] {
    if (cb) cb();
  });
}

// The copy constructor copies the pointers as they are, so a new reference member needs a line
// here as well as in Fields.
void RankingsGameOne::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(_mTxtName);
  map.Remap(_mRank);
  map.Remap(_mRevenue);
  map.Remap(_mReward);
  map.Remap(_mButton);
  map.Remap(RankFirst);
  map.Remap(RankSecond);
  map.Remap(RankThird);
  map.Remap(Self_Bg);
}

void RankingsGameOne::Fields(Engine::RecordFields<RankingsGameOne>& fields) {
  fields.Field("_mTxtName", &RankingsGameOne::_mTxtName)
      .Field("_mRank", &RankingsGameOne::_mRank)
      .Field("_mRevenue", &RankingsGameOne::_mRevenue)
      .Field("_mReward", &RankingsGameOne::_mReward)
      .Field("_mButton", &RankingsGameOne::_mButton)
      .Field("RankFirst", &RankingsGameOne::RankFirst)
      .Field("RankSecond", &RankingsGameOne::RankSecond)
      .Field("RankThird", &RankingsGameOne::RankThird)
      .Field("Self_Bg", &RankingsGameOne::Self_Bg);
}

}  // namespace Game
