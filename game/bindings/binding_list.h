#pragma once
// Internal to game/bindings. The Bind function of each class that the script sees, one per file
// in this folder, named after the class; GameBindings::BindAll calls them all.

#include "engine/script/bindings.h"

namespace Game::Bindings {

using Engine::Script::Bindings;

// The pointer as the widgets report it.
void BindPointerEventData(Bindings& bindings);

// UI widgets.
void BindColor(Bindings& bindings);
void BindDigital(Bindings& bindings);
void BindColorUtils(Bindings& bindings);
void BindRankingsGameOne(Bindings& bindings);
void BindRankingsGameInfinity(Bindings& bindings);
void BindInfinityScrollGroup(Bindings& bindings);
void BindScrollRectBase(Bindings& bindings);
void BindProgressBar(Bindings& bindings);
void BindProgressBar1(Bindings& bindings);
void BindStableProgressBar(Bindings& bindings);
void BindUIProgressPosition(Bindings& bindings);
void BindUIGapProgress(Bindings& bindings);
void BindUIButton(Bindings& bindings);
void BindUIImage(Bindings& bindings);
void BindUISwitch(Bindings& bindings);
void BindUIRedPoint(Bindings& bindings);
void BindUITextMesh(Bindings& bindings);
void BindUIExtensions(Bindings& bindings);
void BindCommonStoryText(Bindings& bindings);
void BindCountingDownLabel(Bindings& bindings);
void BindCorrectUIPosition(Bindings& bindings);

// Scene props, fly particles, material effects and model views.
void BindScenePropAnimationBase(Bindings& bindings);
void BindScenePropAnimationManager(Bindings& bindings);
void BindTurntable(Bindings& bindings);
void BindInteractionEventObject(Bindings& bindings);
void BindFlyParticles(Bindings& bindings);
void BindMaterialColorModifier(Bindings& bindings);
void BindMaterialPropertyModifier(Bindings& bindings);
void BindPropertyEaseData(Bindings& bindings);
void BindRenderTextureManager(Bindings& bindings);
void BindRenderTextureProvider(Bindings& bindings);
void BindDoorBase(Bindings& bindings);
void BindDoor(Bindings& bindings);
void BindDoor2(Bindings& bindings);
// Navigation and movers.
void BindNavigator(Bindings& bindings);
void BindActionPathMove(Bindings& bindings);
void BindEntityAgent(Bindings& bindings);
void BindPropagandaGuestVehicle(Bindings& bindings);
void BindMorePeopleBusMove(Bindings& bindings);

}  // namespace Game::Bindings
