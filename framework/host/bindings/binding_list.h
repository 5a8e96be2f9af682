#pragma once
// Internal to framework/host. The Bind function of each class that the script sees, one per file
// in this folder, named after the class; FrameworkBindings::BindAll calls them all.

#include "engine/script/bindings.h"

namespace Framework::HostBindings {

using Engine::Script::Bindings;

// Engine classes.
void BindSceneObject(Bindings& bindings);
void BindComponent(Bindings& bindings);
void BindTransform(Bindings& bindings);
void BindText(Bindings& bindings);
void BindTextAsset(Bindings& bindings);
void BindMaterial(Bindings& bindings);
void BindMeshRenderer(Bindings& bindings);
void BindParticleSystem(Bindings& bindings);
void BindVector2(Bindings& bindings);
void BindVector3(Bindings& bindings);
void BindTimeSpan(Bindings& bindings);

// The application root and operations.
void BindAppEntry(Bindings& bindings);
void BindAsyncOpRef(Bindings& bindings);
void BindAsyncOpBase(Bindings& bindings);
void BindAsyncOpDummy(Bindings& bindings);

// Resources.
void BindResManager(Bindings& bindings);
void BindLoadResArgs(Bindings& bindings);
void BindDataTableOp(Bindings& bindings);
void BindProgressChanged(Bindings& bindings);
void BindPrefabPool(Bindings& bindings);
void BindPrefabInstance(Bindings& bindings);
void BindPrefabRefrence(Bindings& bindings);

// Messages.
void BindNetworkManager(Bindings& bindings);
void BindMsgUtil(Bindings& bindings);
void BindMsgHelper(Bindings& bindings);
void BindServerInfo(Bindings& bindings);
void BindServerTime(Bindings& bindings);
void BindCodedInputStream(Bindings& bindings);
void BindCodedOutputStream(Bindings& bindings);

// Services.
void BindLog(Bindings& bindings);
void BindLogUtility(Bindings& bindings);
void BindEventCenter(Bindings& bindings);
void BindBaseEvent(Bindings& bindings);
void BindShowTips(Bindings& bindings);
void BindTimerManager(Bindings& bindings);
void BindTickManager(Bindings& bindings);
void BindOfflineTimer(Bindings& bindings);
void BindUtility(Bindings& bindings);
void BindUtilityText(Bindings& bindings);
void BindUtilityPath(Bindings& bindings);
void BindUtilityMath(Bindings& bindings);
void BindUtilityDateTime(Bindings& bindings);
void BindUtilityBytes(Bindings& bindings);
void BindRandom(Bindings& bindings);
void BindWeightRandom(Bindings& bindings);
void BindListRandom(Bindings& bindings);
void BindLocalStorage(Bindings& bindings);
void BindScriptList(Bindings& bindings);

// Localisation.
void BindI18nManager(Bindings& bindings);
void BindLanguageChanged(Bindings& bindings);
void BindStringTable(Bindings& bindings);
void BindLanguageHelper(Bindings& bindings);
void BindI18nText(Bindings& bindings);
void BindTimerLabel(Bindings& bindings);

// Input.
void BindScreenInputHandler(Bindings& bindings);
void BindTouchBegan(Bindings& bindings);
void BindDragBegan(Bindings& bindings);
void BindDragging(Bindings& bindings);
void BindDragEnd(Bindings& bindings);
void BindAndroidBackManager(Bindings& bindings);
void BindAndroidBackAction(Bindings& bindings);
void BindMobileTouchCallback(Bindings& bindings);

// Audio and effects.
void BindAudioSource(Bindings& bindings);
void BindAudioManager(Bindings& bindings);
void BindSFXManager(Bindings& bindings);
void BindSFX(Bindings& bindings);

// Actions and state machines.
void BindActionBase(Bindings& bindings);
void BindActionHandle(Bindings& bindings);
void BindActionAgent(Bindings& bindings);
void BindActionComposite(Bindings& bindings);
void BindActionSequence(Bindings& bindings);
void BindActionSpawn(Bindings& bindings);
void BindActionDummy(Bindings& bindings);
void BindActionWait(Bindings& bindings);
void BindActionDelegate(Bindings& bindings);
void BindActionMoveBySpeed(Bindings& bindings);
void BindActionMoveToPos(Bindings& bindings);
void BindActionRotBySpeed(Bindings& bindings);
void BindActionRotTo(Bindings& bindings);
void BindActionFollow(Bindings& bindings);
void BindActionLookAtFollow(Bindings& bindings);
void BindActionRigidbodyMove(Bindings& bindings);
void BindActionRigidbodyMoveToPos(Bindings& bindings);
void BindActionCharacterControllerMove(Bindings& bindings);
void BindActionPlayAnimation(Bindings& bindings);
void BindActionSetAnimatorBool(Bindings& bindings);
void BindActionSetAnimatorFloat(Bindings& bindings);
void BindActionSetAnimatorInt(Bindings& bindings);
void BindFSM(Bindings& bindings);
void BindAnimator(Bindings& bindings);
void BindQuaternion(Bindings& bindings);
void BindRigidbody(Bindings& bindings);
void BindCharacterController(Bindings& bindings);
void BindBoxCollider(Bindings& bindings);
void BindSphereCollider(Bindings& bindings);

// Outside services.
void BindAdAgent(Bindings& bindings);
void BindAdManagerBase(Bindings& bindings);
void BindAdManager(Bindings& bindings);
void BindInterstitialAdManager(Bindings& bindings);
void BindSplashAdManager(Bindings& bindings);
void BindAnalyticsManager(Bindings& bindings);
void BindPushNotificationManager(Bindings& bindings);
void BindVibrate(Bindings& bindings);
void BindPlayerCommunity(Bindings& bindings);
void BindDeviceID(Bindings& bindings);

}  // namespace Framework::HostBindings
