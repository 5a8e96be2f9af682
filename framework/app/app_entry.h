#pragma once
// The static root of the shell. The boot component calls Startup once and forwards its frame,
// focus, pause and quit hooks here; the update flow calls UpdateVersionConfig and
// HotUpdateComplete, which loads the game's data tables and hands over to the script host.
//
//   if (!AppEntry::Startup()) return;      // version, configuration, managers, game entry
//   ... each frame: AppEntry::Update(); AppEntry::LateUpdate();
//   AppEntry::HotUpdateComplete();         // data tables, transport, offline timer, script
//
// The pipeline and the per-frame registries live in AppLoop, the shipped-assets switch and the
// built-in version code in the resource module; the root offers them under its own names.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/multicast_delegate.h"
#include "engine/core/type_builder.h"
#include "engine/script/script_domain.h"
#include "framework/app/app_config.h"
#include "framework/app/app_settings.h"
#include "framework/app/host_list.h"
#include "framework/app/version_config.h"
#include "framework/app/version_info_response.h"
#include "framework/async/app_loop.h"
#include "framework/async/async_op_base.h"
#include "framework/async/async_op_ref.h"
#include "framework/services/game_name_space.h"

namespace Framework {

class AppEntry {
  ENGINE_TYPE(AppEntry)

 public:
  // The namespace of game-side classes looked up by name ("Game.GameEntry").
  static constexpr std::string_view GameNameSpace = Framework::GameNameSpace;
  // The read-only version file and configuration, relative to the app's asset folder.
  static constexpr std::string_view VersionFileName = "version.txt";
  static constexpr std::string_view AppConfigFileName = "config/app_config.txt";
  static constexpr std::string_view AppSettingsAssetName = "app_settings";

  AppEntry() = delete;

  // Raised by the script when its own set-up is finished.
  static Engine::MulticastDelegate<void()> AppSetupCompleted;

  // The start-up sequence; false, with an error naming the missing file, when version.txt or
  // config/app_config.txt cannot be read. Raises FrameworkException without a running
  // Engine::Application.
  static bool Startup();
  // Tears the managers down, the script host first.
  static void Destroy();
  static void Quit();
  // Accepted and ignored.
  static void Pause(bool pause);
  static bool IsEditor();

  static void Update();
  // The fixed callbacks, then the late fixed ones.
  static void FixedUpdate();
  static void LateUpdate();
  static void OnApplicationFocus(bool focus);
  static void OnApplicationPause(bool pause);
  static void OnApplicationQuit();

  // Registration appends; unregistration removes the first entry with the same identity.
  // Changes made during a pass take effect from the next pass.
  static void RegisterUpdate(AppCallback callback);
  static void RegisterFixedUpdate(AppCallback callback);
  static void RegisterLateUpdate(AppCallback callback);
  static void RegisterLateFixedUpdate(AppCallback callback);
  static void UnRegisterUpdate(const AppCallback& callback);
  static void UnRegisterFixedUpdate(const AppCallback& callback);
  static void UnRegisterLateUpdate(const AppCallback& callback);
  static void UnRegisterLateFixedUpdate(const AppCallback& callback);

  // Queues `op` behind everything in the one-channel application pipeline; `onComplete` runs
  // only when it succeeds. The handle owns one reference.
  static AsyncOpRef ExecuteAsyncOp(std::shared_ptr<AsyncOpBase> op,
                                   AsyncOpCallback onComplete = nullptr);

  static bool LoadVersionConfig();
  static bool LoadAppConfig();
  static bool LoadAppSettings();
  static bool LoadConfigsRuntime();
  // Makes the version of the server's answer (VersionInfo) the effective version and writes
  // it, atomically, to the version file of this build's version folder. False, with an error,
  // when there is no answer; false when the file cannot be written, the record in memory then
  // keeping the new values and OnlyUseShippedAssets its old value.
  static bool UpdateVersionConfig();

  // Null until loaded.
  static const std::shared_ptr<Framework::AppConfig>& AppConfig();
  static void SetAppConfig(std::shared_ptr<Framework::AppConfig> config);
  static const std::shared_ptr<Framework::AppSettings>& AppSettings();
  static void SetAppSettings(std::shared_ptr<Framework::AppSettings> settings);
  static const std::shared_ptr<Framework::VersionConfig>& VersionConfig();
  static void SetVersionConfig(std::shared_ptr<Framework::VersionConfig> config);
  // The version server's last answer, set by the update flow; null until then.
  static const std::shared_ptr<VersionInfoResponse>& VersionInfo();
  static void SetVersionInfo(std::shared_ptr<VersionInfoResponse> info);
  // The host list of VersionInfo, null when there is no answer; nothing fills it yet.
  static const std::shared_ptr<Framework::HostList>& HostList();

  static std::int32_t BuiltInVersionCode();
  static bool OnlyUseShippedAssets();
  static void SetOnlyUseShippedAssets(bool value);
  // The game server's address as a one-element array; none when the configuration has none.
  static std::optional<std::vector<std::string>> ServerUrls();

  // Loads the game's data tables, then opens the transport and starts the script host.
  static void HotUpdateComplete();
  static void LoadDataTable();
  static void OnLoadDataTableComplete();
  // Hands the script domain to the game-side registration object, when there is one.
  static void OnInitInterpreter(Engine::Script::ScriptDomain& domain);
  // Whether Startup found a game-side registration object (Game.GameEntry, an IGameEntry).
  static bool HasGameEntry();

  // Back to the state at process start: no records, no version answer, default build settings,
  // no game entry, no data-table handle, an empty application loop (which also drops the
  // download manager's pipeline). Tests play several runs of the app in one process with it.
  static void Reset();
};

}  // namespace Framework
