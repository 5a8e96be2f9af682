#pragma once
// The update driver of the boot scene. Once the boot checks have passed it asks the version
// server what to do, offers or requires an app upgrade, or runs the resource update, and then
// hands over to the application root and plays the splash ad. Its switch comes from the build
// settings when the component wakes; with it off the driver goes straight on:
//
//   checker->StartHotUpdate();   // ... AppEntry::HotUpdateComplete, splash routine
//
// A failed update is reported on the console and the game starts on the installed resources.
// Main thread only.

#include <memory>

#include "engine/assets/record_fields.h"
#include "engine/scene/component_of.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "framework/async/async_op_node.h"
#include "framework/async/async_op_ref.h"

namespace Framework {

class UIProgressPosition;

class UpdateChecker : public Engine::ComponentOf<UpdateChecker> {
  ENGINE_OBJECT(UpdateChecker)

 public:
  // The stored setting that is 0 until the first launch's update has ended.
  static constexpr std::string_view FirstPlayGameKey = "FirstPlayGame";

  std::shared_ptr<Engine::SceneObject> mProgressRoot;
  std::shared_ptr<UIProgressPosition> mProgress;

  UpdateChecker() = default;
  // A copy takes the scene references only: the running update belongs to the original.
  UpdateChecker(const UpdateChecker& other);

  // Called by the boot component once the network is reachable; runs at most once per run.
  void StartHotUpdate();
  void OnVersionInfoResponse();
  void CheckForUpdate();
  // Releases the update, hands over to AppEntry::HotUpdateComplete, stops the per-frame update
  // and starts PlaySplashAD.
  void OnHotUpdateComplete();
  Engine::Routine PlaySplashAD();

  bool HotUpdateEnabled() const { return mEnableHotUpdate; }
  // True while the per-frame update (progress bar, watch over the update) runs.
  bool Updating() const { return mUpdating; }
  // True once OnHotUpdateComplete has run.
  bool Completed() const { return mCompleted; }

  void RemapReferences(const Engine::CloneMap& map) override;
  static void Fields(Engine::RecordFields<UpdateChecker>& fields);

 protected:
  void Awake() override;
  void Update() override;

 private:
  AsyncOpCallback Callback(void (UpdateChecker::*method)());
  void ShowUpgradeDialog(bool forced);
  void OnUpgradeConfirm();
  void OpenUpdateUrl();
  void StartResourceUpdate();
  void WatchQueries();
  void ShowProgress();

  AsyncOpRef mRefHotUpdate;
  AsyncOpRef mRefGetVersionInfo;
  bool mEnableHotUpdate = false;
  bool mUpdating = false;
  bool mStarted = false;
  bool mCompleted = false;
};

}  // namespace Framework
