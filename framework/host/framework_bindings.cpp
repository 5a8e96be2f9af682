/*
 * Collects the host bindings in one place: BindAll registers the framework's classes with a script
 * binding set, then runs the functions that modules added through AddModule. The module list lives
 * for the whole process and is not cleared, so each later BindAll runs the same modules again. A
 * module has to be added before BindAll to be part of that run.
 */
#include "framework/host/framework_bindings.h"

#include <algorithm>
#include <vector>

#include "framework/host/bindings/binding_list.h"

namespace Framework {

namespace {

// A static inside a function is built on first use, so AddModule works even when called while
// other static objects are still being initialized.
std::vector<FrameworkBindings::ModuleBindings>& Modules() {
  static std::vector<FrameworkBindings::ModuleBindings> sModules;
  return sModules;
}

}  // namespace

// Adding the same function twice keeps one entry, so it is not bound twice in one run. Modules
// keep the order in which they were first added.
void FrameworkBindings::AddModule(ModuleBindings bind) {
  std::vector<ModuleBindings>& modules = Modules();
  if (std::find(modules.begin(), modules.end(), bind) == modules.end()) modules.push_back(bind);
}

// A bind function takes effect only if it is called, so a new framework binding needs its line
// here.
void FrameworkBindings::BindAll(Engine::Script::Bindings& bindings) {
  using namespace HostBindings;
  BindSceneObject(bindings);
  BindComponent(bindings);
  BindTransform(bindings);
  BindText(bindings);
  BindTextAsset(bindings);
  BindMaterial(bindings);
  BindMeshRenderer(bindings);
  BindParticleSystem(bindings);
  BindVector2(bindings);
  BindVector3(bindings);
  BindTimeSpan(bindings);

  BindAppEntry(bindings);
  BindAsyncOpRef(bindings);
  BindAsyncOpBase(bindings);
  BindAsyncOpDummy(bindings);

  // Also registers the ResType and SceneOpenMode enums.
  BindResManager(bindings);
  BindLoadResArgs(bindings);
  BindDataTableOp(bindings);
  BindProgressChanged(bindings);
  BindPrefabPool(bindings);
  BindPrefabInstance(bindings);
  BindPrefabRefrence(bindings);

  BindNetworkManager(bindings);
  BindMsgUtil(bindings);
  BindMsgHelper(bindings);
  BindServerInfo(bindings);
  BindServerTime(bindings);
  BindCodedInputStream(bindings);
  BindCodedOutputStream(bindings);

  BindLog(bindings);
  BindLogUtility(bindings);
  BindEventCenter(bindings);
  BindBaseEvent(bindings);
  // Besides binding the class, this allows scripts to fire the ShowTips event.
  BindShowTips(bindings);
  BindTimerManager(bindings);
  BindTickManager(bindings);
  BindOfflineTimer(bindings);
  BindUtility(bindings);
  BindUtilityText(bindings);
  BindUtilityPath(bindings);
  BindUtilityMath(bindings);
  BindUtilityDateTime(bindings);
  BindUtilityBytes(bindings);
  BindRandom(bindings);
  BindWeightRandom(bindings);
  BindListRandom(bindings);
  BindLocalStorage(bindings);
  BindScriptList(bindings);

  BindI18nManager(bindings);
  BindLanguageChanged(bindings);
  BindStringTable(bindings);
  BindLanguageHelper(bindings);
  BindI18nText(bindings);
  BindTimerLabel(bindings);

  BindScreenInputHandler(bindings);
  BindTouchBegan(bindings);
  BindDragBegan(bindings);
  BindDragging(bindings);
  BindDragEnd(bindings);
  BindAndroidBackManager(bindings);
  BindAndroidBackAction(bindings);
  BindMobileTouchCallback(bindings);

  BindAudioSource(bindings);
  BindAudioManager(bindings);
  BindSFXManager(bindings);
  BindSFX(bindings);

  BindActionBase(bindings);
  BindActionHandle(bindings);
  BindActionAgent(bindings);
  BindActionComposite(bindings);
  BindActionSequence(bindings);
  BindActionSpawn(bindings);
  BindActionDummy(bindings);
  BindActionWait(bindings);
  BindActionDelegate(bindings);
  BindActionMoveBySpeed(bindings);
  BindActionMoveToPos(bindings);
  BindActionRotBySpeed(bindings);
  BindActionRotTo(bindings);
  BindActionFollow(bindings);
  BindActionLookAtFollow(bindings);
  BindActionRigidbodyMove(bindings);
  BindActionRigidbodyMoveToPos(bindings);
  BindActionCharacterControllerMove(bindings);
  BindActionPlayAnimation(bindings);
  BindActionSetAnimatorBool(bindings);
  BindActionSetAnimatorFloat(bindings);
  BindActionSetAnimatorInt(bindings);
  BindFSM(bindings);
  BindAnimator(bindings);
  BindQuaternion(bindings);
  // Also registers the ForceMode enum.
  BindRigidbody(bindings);
  BindCharacterController(bindings);
  BindBoxCollider(bindings);
  BindSphereCollider(bindings);

  BindAdAgent(bindings);
  BindAdManagerBase(bindings);
  BindAdManager(bindings);
  BindInterstitialAdManager(bindings);
  BindSplashAdManager(bindings);
  BindAnalyticsManager(bindings);
  BindPushNotificationManager(bindings);
  BindVibrate(bindings);
  BindPlayerCommunity(bindings);
  BindDeviceID(bindings);

  // Modules come last, when the framework's own classes are already registered. A bind function
  // must not call AddModule, since growing the list would invalidate this loop.
  for (ModuleBindings bind : Modules()) bind(bindings);
}

}  // namespace Framework
