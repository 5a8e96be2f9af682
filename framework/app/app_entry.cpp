#include "framework/app/app_entry.h"

#include <any>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/app/application.h"
#include "engine/core/console.h"
#include "framework/app/build_settings.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/framework_exception.h"
#include "framework/host/i_game_entry.h"
#include "framework/host/interpreter_entry.h"
#include "framework/i18n/i18n_manager.h"
#include "framework/i18n/string_table.h"
#include "framework/input/android_back_manager.h"
#include "framework/input/screen_input_handler.h"
#include "framework/net/network_manager.h"
#include "framework/net/server_info.h"
#include "framework/res/data_table_op.h"
#include "framework/res/prefab_pool.h"
#include "framework/res/res_file_info_cache.h"
#include "framework/res/res_helper.h"
#include "framework/res/res_manager.h"
#include "framework/res/res_update_journal.h"
#include "framework/sdk/ad_manager.h"
#include "framework/sdk/analytics_manager.h"
#include "framework/sdk/crash_report_manager.h"
#include "framework/sdk/interstitial_ad_manager.h"
#include "framework/sdk/push_notification_manager.h"
#include "framework/sdk/sdk_app_info.h"
#include "framework/sdk/splash_ad_manager.h"
#include "framework/services/local_storage.h"
#include "framework/services/offline_timer.h"
#include "framework/services/tick_manager.h"
#include "framework/services/timer_manager.h"
#include "framework/services/utility.h"

ENGINE_REGISTER(Framework::AppEntry, "Framework.AppEntry", Framework, .AsStatic())

namespace Framework {

Engine::MulticastDelegate<void()> AppEntry::AppSetupCompleted;

namespace {

struct RootState {
  std::shared_ptr<Framework::AppConfig> appConfig;
  std::shared_ptr<Framework::AppSettings> appSettings;
  std::shared_ptr<Framework::VersionConfig> versionConfig;
  std::shared_ptr<VersionInfoResponse> versionInfo;
  AsyncOpRef refDataTable;
  std::shared_ptr<IGameEntry> gameEntry;
};

// The function-local static is built on first use, so code that runs during static initialisation
// cannot meet it unbuilt.
RootState& State() {
  static RootState sState;
  return sState;
}

// The offline timer keeps its instants in stored settings, which focus reports may need before
// Startup has run.
bool AttachLocalStorage() {
  if (LocalStorage::IsAttached()) return true;
  Engine::Application* app = Engine::Application::Current();
  if (!app) return false;
  LocalStorage::Attach(app->GetSettings());
  return true;
}

// Without an application there are no settings for the timer to keep its instants in, so the
// report is dropped.
void ReportForeground(bool foreground) {
  if (!AttachLocalStorage()) return;
  if (foreground) {
    OfflineTimer::OnAppEnterForeground();
  } else {
    OfflineTimer::OnAppEnterBackground();
  }
}

// A missing field is logged and handed on as none, which fails the load; a field of another
// type is a fault of the game-side class.
template <class T>
std::optional<T> ReadStaticField(const Engine::TypeInfo& type, std::string_view name) {
  const std::any value = type.GetStaticField(name);
  if (!value.has_value()) {
    Engine::Console::LogError(type.FullName() + " has no static field " + std::string(name));
    return std::nullopt;
  }
  // any_cast matches the exact stored type and converts nothing: a vector of const char* asked for
  // as a vector of std::string ends in the exception below.
  if (const T* typed = std::any_cast<T>(&value)) return *typed;
  throw FrameworkException(type.FullName() + "." + std::string(name) + " has the wrong type.");
}

// A missing class is no failure; one that is not an IGameEntry gives none (logged).
void CreateGameEntry() {
  const Engine::TypeInfo* type = Utility::GetTypeInGameAssembly("GameEntry");
  State().gameEntry = type ? Utility::CreateDerivedInstance<IGameEntry>(*type) : nullptr;
}

// What the services' agents read of the configuration, the version and the settings.
void ShareAppInfo(const AppSettings& settings) {
  const RootState& state = State();
  const auto& version = state.versionConfig;
  Engine::Application* app = Engine::Application::Current();
  Sdk::SdkAppInfo::SetCurrent({state.appConfig ? state.appConfig->ChannelId : std::string(),
                               version ? version->VersionName : std::string(),
                               version ? version->FullVersion() : std::string(), settings.IsDebug,
                               app && app->IsDevelopmentBuild()});
}

// The boot goes no further than this: every later step reads the record that is missing.
bool StopStartup(std::string_view fileName) {
  Engine::Console::LogError("AppEntry: start-up stopped: " + std::string(fileName) +
                            " in the app's asset folder is missing, empty or not a valid record");
  return false;
}

}  // namespace

bool AppEntry::Startup() {
  if (!Engine::Application::Current()) {
    throw FrameworkException("AppEntry.Startup needs a running Engine::Application.");
  }
  AttachLocalStorage();
  TickManager::Init();
  if (!LoadVersionConfig()) return StopStartup(VersionFileName);
  ResManager::Init();
  if (!LoadConfigsRuntime()) return StopStartup(AppConfigFileName);
  InterpreterEntry::SetSigningPublicKey(State().appConfig->SigningKey());
  I18nManager::Init();
  TimerManager::Init();
  ScreenInputHandler::Init();
  AndroidBackManager::Init();
  StringTable::Init();
  PrefabPool::Init();
  AudioManager::Init();
  CreateGameEntry();
  InterpreterEntry::SetOnInitInterpreter(&AppEntry::OnInitInterpreter);
  InterpreterEntry::SetOnAppSetupCompleted([] { AppSetupCompleted.Invoke(); });
  return true;
}

void AppEntry::Destroy() {
  InterpreterEntry::Destroy();
  // The outside services: the ads the script shows first, the reporting ones last.
  Sdk::AdManager::Inst()->Destroy();
  Sdk::InterstitialAdManager::Inst()->Destroy();
  Sdk::SplashAdManager::Inst()->Destroy();
  AudioManager::Destroy();
  PrefabPool::Destroy();
  StringTable::Destroy();
  ScreenInputHandler::Destroy();
  AndroidBackManager::Destroy();
  ResManager::Destroy();
  I18nManager::Destroy();
  TimerManager::Destroy();
  TickManager::Destroy();
  Sdk::PushNotificationManager::Inst()->Destroy();
  Sdk::AnalyticsManager::Inst()->Destroy();
  Sdk::CrashReportManager::Inst()->Destroy();
}

void AppEntry::Quit() {
  if (Engine::Application* app = Engine::Application::Current()) app->Quit();
}

void AppEntry::Pause(bool) {}

bool AppEntry::IsEditor() {
  Engine::Application* app = Engine::Application::Current();
  return app && app->IsEditor();
}

void AppEntry::Update() {
  AppLoop::UpdatePipeline();
  TickManager::Update();
  TimerManager::Update();
  ScreenInputHandler::Update();
  AndroidBackManager::Update();
  ResManager::Update();
  Sdk::AdManager::Inst()->OnUpdate();
  Sdk::InterstitialAdManager::Inst()->OnUpdate();
  Sdk::SplashAdManager::Inst()->OnUpdate();
  AppLoop::InvokeUpdates();
}

void AppEntry::FixedUpdate() {
  AppLoop::InvokeFixedUpdates();
}

void AppEntry::LateUpdate() {
  AppLoop::InvokeLateUpdates();
}

void AppEntry::OnApplicationFocus(bool focus) {
  ReportForeground(focus);
  Sdk::AdManager::Inst()->OnApplicationFocus(focus);
  Sdk::InterstitialAdManager::Inst()->OnApplicationFocus(focus);
  Sdk::SplashAdManager::Inst()->OnApplicationFocus(focus);
}

void AppEntry::OnApplicationPause(bool pause) {
  ReportForeground(!pause);
  Sdk::AdManager::Inst()->OnApplicationPause(pause);
  Sdk::InterstitialAdManager::Inst()->OnApplicationPause(pause);
  Sdk::SplashAdManager::Inst()->OnApplicationPause(pause);
}

// Quitting counts as going to the background, so the offline timer hears of it while the app can
// still store something.
void AppEntry::OnApplicationQuit() {
  ReportForeground(false);
}

void AppEntry::RegisterUpdate(AppCallback callback) {
  AppLoop::RegisterUpdate(std::move(callback));
}
void AppEntry::RegisterFixedUpdate(AppCallback callback) {
  AppLoop::RegisterFixedUpdate(std::move(callback));
}
void AppEntry::RegisterLateUpdate(AppCallback callback) {
  AppLoop::RegisterLateUpdate(std::move(callback));
}
void AppEntry::RegisterLateFixedUpdate(AppCallback callback) {
  AppLoop::RegisterLateFixedUpdate(std::move(callback));
}
void AppEntry::UnRegisterUpdate(const AppCallback& callback) {
  AppLoop::UnRegisterUpdate(callback);
}
void AppEntry::UnRegisterFixedUpdate(const AppCallback& callback) {
  AppLoop::UnRegisterFixedUpdate(callback);
}
void AppEntry::UnRegisterLateUpdate(const AppCallback& callback) {
  AppLoop::UnRegisterLateUpdate(callback);
}
void AppEntry::UnRegisterLateFixedUpdate(const AppCallback& callback) {
  AppLoop::UnRegisterLateFixedUpdate(callback);
}

AsyncOpRef AppEntry::ExecuteAsyncOp(std::shared_ptr<AsyncOpBase> op, AsyncOpCallback onComplete) {
  return AppLoop::ExecuteAsyncOp(std::move(op), std::move(onComplete));
}

bool AppEntry::LoadVersionConfig() {
  auto shipped =
      ResManager::LoadJsonFromShippedAssetsSync<Framework::VersionConfig>(VersionFileName);
  if (!shipped) return false;
  RootState& state = State();
  state.versionConfig = std::move(shipped);
  ResHelper::SetBuiltInVersionCode(state.versionConfig->VersionCode);
  ResFileInfoCache::SetOnlyUseShippedAssets(true);
  // An update killed half-way is finished or undone before anything of the writable folder
  // is read.
  ResUpdateJournal::RecoverCurrentBuild();
  auto written =
      ResManager::LoadJsonFromPersistentDataSync<Framework::VersionConfig>(VersionFileName);
  if (written && written->IsValid()) {
    state.versionConfig = std::move(written);
    ResFileInfoCache::SetOnlyUseShippedAssets(false);
  } else if (written) {
    Engine::Console::LogWarning(
        "AppEntry: the downloaded version.txt names no VersionName and VersionCode; the "
        "shipped version and resources are used");
  }
  ServerInfo::SetVersionCode(static_cast<std::int64_t>(state.versionConfig->VersionCode));
  ServerInfo::SetVersionName(state.versionConfig->VersionName);
  return true;
}

// The result is stored even when it is null, so a failed reload also drops the record loaded
// before.
bool AppEntry::LoadAppConfig() {
  State().appConfig =
      ResManager::LoadJsonFromShippedAssetsSync<Framework::AppConfig>(AppConfigFileName);
  return State().appConfig != nullptr;
}

bool AppEntry::LoadAppSettings() {
  State().appSettings = ResManager::LoadRequiredAssetSync<Framework::AppSettings>(
      AppSettingsAssetName, ResType::ScriptableObject, "the settings asset");
  const std::shared_ptr<Framework::AppSettings>& settings = State().appSettings;
  if (!settings) return true;
  ShareAppInfo(*settings);
  const SdkSettings& sdk = settings->Sdk;
  Sdk::CrashReportManager::Inst()->Init(&sdk.CrashReportSdks,
                                        Sdk::SdkAppInfo::Current().FullVersion);
  Sdk::AnalyticsManager::Inst()->Init(&sdk.AnalyticsSdks);
  Sdk::PushNotificationManager::Inst()->Init(&sdk.PushNotifications);
  return true;
}

bool AppEntry::LoadConfigsRuntime() {
  if (!LoadAppConfig()) return false;
  LoadAppSettings();
  return true;
}

bool AppEntry::UpdateVersionConfig() {
  RootState& state = State();
  if (!state.versionInfo) {
    Engine::Console::LogError(
        "AppEntry: UpdateVersionConfig needs a version answer; there is none");
    return false;
  }
  // This is a reference to the root's own pointer, so a record made here is the one
  // VersionConfig() returns. An existing record is changed in place, and everyone holding it sees
  // the new version.
  std::shared_ptr<Framework::VersionConfig>& config = state.versionConfig;
  if (!config) config = std::make_shared<Framework::VersionConfig>();
  config->VersionName = state.versionInfo->version_name;
  config->VersionCode = state.versionInfo->version_code;
  std::string text;
  try {
    text = config->ToJson();
  } catch (const nlohmann::json::exception&) {
    return false;  // a name that is not UTF-8
  }
  Engine::DataFolder& folder = Engine::Application::Current()->GetDataFolder();
  auto path = folder.RelativeTo(ResHelper::GetPersistentDataAssetPath(VersionFileName));
  if (!path || !folder.WriteText(*path, text)) return false;
  // Reached only after the write succeeded. The next start then finds the same version through
  // LoadVersionConfig and opens the switch again.
  ResFileInfoCache::SetOnlyUseShippedAssets(false);
  return true;
}

const std::shared_ptr<Framework::AppConfig>& AppEntry::AppConfig() {
  return State().appConfig;
}
void AppEntry::SetAppConfig(std::shared_ptr<Framework::AppConfig> config) {
  State().appConfig = std::move(config);
}
const std::shared_ptr<Framework::AppSettings>& AppEntry::AppSettings() {
  return State().appSettings;
}
void AppEntry::SetAppSettings(std::shared_ptr<Framework::AppSettings> settings) {
  State().appSettings = std::move(settings);
}
const std::shared_ptr<Framework::VersionConfig>& AppEntry::VersionConfig() {
  return State().versionConfig;
}
void AppEntry::SetVersionConfig(std::shared_ptr<Framework::VersionConfig> config) {
  State().versionConfig = std::move(config);
}
const std::shared_ptr<VersionInfoResponse>& AppEntry::VersionInfo() {
  return State().versionInfo;
}
void AppEntry::SetVersionInfo(std::shared_ptr<VersionInfoResponse> info) {
  ResHelper::SetUpdateUrl(info ? info->update_url : std::string());
  State().versionInfo = std::move(info);
}
const std::shared_ptr<Framework::HostList>& AppEntry::HostList() {
  static const std::shared_ptr<Framework::HostList> sNone;
  const auto& info = State().versionInfo;
  return info ? info->HostList() : sNone;
}

std::int32_t AppEntry::BuiltInVersionCode() {
  return ResHelper::BuiltInVersionCode();
}
bool AppEntry::OnlyUseShippedAssets() {
  return ResFileInfoCache::OnlyUseShippedAssets();
}
void AppEntry::SetOnlyUseShippedAssets(bool value) {
  ResFileInfoCache::SetOnlyUseShippedAssets(value);
}

std::optional<std::vector<std::string>> AppEntry::ServerUrls() {
  const auto& config = State().appConfig;
  if (!config || config->DataCenterServerUrl.empty()) return std::nullopt;
  return std::vector<std::string>{config->DataCenterServerUrl};
}

void AppEntry::HotUpdateComplete() {
  LoadDataTable();
}

void AppEntry::LoadDataTable() {
  const Engine::TypeInfo* type = Utility::GetTypeInGameAssembly("DataTable");
  if (!type) {
    // A game without the class still has to reach the interpreter, so the completion step runs at
    // once, inside this call.
    OnLoadDataTableComplete();
    return;
  }
  auto files = ReadStaticField<std::vector<std::string>>(*type, "Files");
  auto parsers = ReadStaticField<std::vector<DataTableOp::Parser>>(*type, "Delegates");
  // Gives back the reference to an earlier load before the next one starts, so a repeated call
  // does not hold on to both.
  State().refDataTable.Release();
  State().refDataTable =
      DataTableOp::Load(std::move(files), std::move(parsers), &AppEntry::OnLoadDataTableComplete);
}

void AppEntry::OnLoadDataTableComplete() {
  const std::optional<std::vector<std::string>> urls = ServerUrls();
  if (urls && !urls->empty()) NetworkManager::InitHttp(*urls);
  if (const auto& settings = State().appSettings) {
    const SdkSettings& sdk = settings->Sdk;
    Sdk::AdManager::Inst()->Init(&sdk.AdSdks, sdk.UsedAdSDKIndex);
    Sdk::InterstitialAdManager::Inst()->Init(&sdk.AdSdks, sdk.UsedAdSDKIndex);
    Sdk::SplashAdManager::Inst()->Init(&sdk.AdSdks, sdk.UsedAdSDKIndex);
  }
  ReportForeground(true);
  InterpreterEntry::Startup();
}

// Startup registers this with the interpreter host. Without a game entry the domain stays as it
// came and the script start goes on.
void AppEntry::OnInitInterpreter(Engine::Script::ScriptDomain& domain) {
  if (State().gameEntry) State().gameEntry->OnInitInterpreter(domain);
}

bool AppEntry::HasGameEntry() {
  return State().gameEntry != nullptr;
}

void AppEntry::Reset() {
  RootState& state = State();
  state.refDataTable.Release();
  state = RootState{};
  ResHelper::SetUpdateUrl({});
  AppSetupCompleted.Clear();
  BuildSettings::ResetCurrent();
  AppLoop::Reset();
}

}  // namespace Framework
