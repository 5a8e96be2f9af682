#include "game/bindings/game_bindings.h"

#include "game/bindings/binding_list.h"

namespace Game {

void GameBindings::BindAll(Engine::Script::Bindings& bindings) {
  using namespace Game::Bindings;
  BindPointerEventData(bindings);
  BindColor(bindings);
  BindDigital(bindings);
  BindColorUtils(bindings);
  BindRankingsGameOne(bindings);
  BindRankingsGameInfinity(bindings);
  BindInfinityScrollGroup(bindings);
  BindScrollRectBase(bindings);
  BindProgressBar(bindings);
  BindProgressBar1(bindings);
  BindStableProgressBar(bindings);
  BindUIProgressPosition(bindings);
  BindUIGapProgress(bindings);
  BindUIButton(bindings);
  BindUIImage(bindings);
  BindUISwitch(bindings);
  BindUIRedPoint(bindings);
  BindUITextMesh(bindings);
  BindUIExtensions(bindings);
  BindCommonStoryText(bindings);
  BindCountingDownLabel(bindings);
  BindCorrectUIPosition(bindings);
  BindScenePropAnimationBase(bindings);
  BindScenePropAnimationManager(bindings);
  BindTurntable(bindings);
  BindInteractionEventObject(bindings);
  BindFlyParticles(bindings);
  BindMaterialColorModifier(bindings);
  BindMaterialPropertyModifier(bindings);
  BindPropertyEaseData(bindings);
  BindRenderTextureManager(bindings);
  BindRenderTextureProvider(bindings);
  BindDoorBase(bindings);
  BindDoor(bindings);
  BindDoor2(bindings);

  BindNavigator(bindings);
  BindActionPathMove(bindings);
  BindEntityAgent(bindings);
  BindPropagandaGuestVehicle(bindings);
  BindMorePeopleBusMove(bindings);
}

}  // namespace Game
