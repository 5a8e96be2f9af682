/*
 * Builds two signed packages once per process, serves the newer one's host folder over a local
 * HTTP server and drives the update checker against it in a small hand-made scene. The constructor
 * registers the routes, starts the server and launches the app on the older package; Start then
 * begins the update and RunUntil steps frames until a condition holds. Request handlers run on the
 * server's threads, so the counters, the version answer and the overrides are touched only under
 * mMutex. Relaunch replaces the app and scene but keeps the data folder, the server and those
 * three.
 */
#include "update_flow.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/text_asset.h"
#include "engine/testing/step_until.h"
#include "framework/app/app_entry.h"
#include "framework/app/build_settings.h"
#include "framework/async/async_op_ref.h"
#include "framework/host/interpreter_entry.h"
#include "framework/i18n/i18n_manager.h"
#include "framework/i18n/i18n_text.h"
#include "framework/i18n/string_table.h"
#include "framework/input/android_back_manager.h"
#include "framework/input/screen_input_handler.h"
#include "framework/net/network_manager.h"
#include "framework/res/prefab_pool.h"
#include "framework/res/res_file_info_cache.h"
#include "framework/res/res_helper.h"
#include "framework/res/res_manager.h"
#include "framework/services/offline_timer.h"
#include "framework/services/timer_manager.h"
#include "framework/testing/root_test_app.h"
#include "tools/packlib/package_builder.h"
#include "tools/packlib/signing_keys.h"

namespace UpdateFlowTest {

namespace fs = std::filesystem;
using Engine::Testing::ReadFile;
using Json = nlohmann::json;

namespace {

// Frame budget for one asset load; when it runs out, LoadText returns a marker text instead of
// waiting on.
constexpr int kLoadFrames = 600;

constexpr const char* kStrings = R"([
  {"Id": "UI_hotupdate_tips", "String": "Download {0}?"},
  {"Id": "UI_update", "String": "Update"},
  {"Id": "UI_update_title", "String": "New version"},
  {"Id": "UI_update_content", "String": "Please upgrade"},
  {"Id": "UI_update_confirm", "String": "Upgrade"},
  {"Id": "UI_update_nexttime", "String": "Later"}])";

// The installed package, the next one and its host folder, and the signing key: built once.
struct Packages {
  Engine::Testing::TempFolder root{"update_flow_packages"};
  std::string publicKey;
  Pack::SecretKey secretKey{};

  // The order matters: the first build must be finished before the sources are rewritten, because
  // the second one takes its output as the previous package.
  Packages() {
    Pack::ProblemList problems;
    EXPECT_TRUE(Pack::SigningKeys::Generate(root / "public.key", root / "secret.key", problems));
    publicKey = ReadFile(root / "public.key");
    // Cuts trailing newlines only: for "abc\n" the last other character is at 2, so erasing starts
    // at 3. For a text of nothing but newlines npos + 1 wraps to 0 and everything goes.
    publicKey.erase(publicKey.find_last_not_of("\n") + 1);
    secretKey = *Pack::SigningKeys::ReadSecret(root / "secret.key", problems);

    root.Write("source/config/app_config.txt", R"({"AppId": "idle", "ChannelId": "google"})");
    // extra.bundle is declared from the start, but no source exists under extra/ until the second
    // build.
    root.Write("source/bundles.json", R"({"SupportLanguages": ["en"], "Bundles": [
        {"Name": "hero.bundle", "Assets": ["hero/"]},
        {"Name": "tables.bundle", "Assets": ["data_table/"]},
        {"Name": "extra.bundle", "Assets": ["extra/"]}]})");
    // Written once and left alone, so the string table has the same source in both builds, while
    // hero.bundle's sources change.
    root.Write("source/assets/data_table/strings.txt", kStrings);
    root.Write("source/version.txt", R"({"VersionName": "1.0.0", "VersionCode": 7})");
    root.Write("source/assets/hero/story.txt", UpdateFlow::kOldStory);
    Build({});

    root.Write("source/version.txt", R"({"VersionName": "1.1.0", "VersionCode": 8})");
    root.Write("source/assets/hero/story.txt", UpdateFlow::kNewStory);
    root.Write("source/assets/hero/epilogue.txt", UpdateFlow::kEpilogue);
    root.Write("source/assets/extra/note.txt", UpdateFlow::kNote);
    Build(root / "next");
  }

  // Without a path this builds the installed package. With one it builds the successor: compared
  // with the installed package, signed, and exported to the host folder that the server reads
  // from.
  void Build(const std::optional<fs::path>& next) {
    Pack::BuildOptions options;
    options.source = root / "source";
    options.out = next.value_or(root / "installed");
    if (next) {
      options.previous = root / "installed";
      options.host = root / "host";
      options.signKey = root / "secret.key";
    }
    const Pack::BuildResult built = Pack::PackageBuilder::Build(options);
    // The streamed part is evaluated only when the check fails, so a build without problems never
    // calls front() on an empty list.
    EXPECT_TRUE(built.Ok()) << built.problems.front();
  }
};

// Built on the first call and kept until the process ends, so all fixtures share one key pair and
// one pair of packages and must not change them.
const Packages& Shared() {
  static Packages packages;
  return packages;
}

template <class T>
std::shared_ptr<T> Child(Engine::SceneObject& parent, const std::string& name) {
  return Engine::SceneObject::Create(name, parent.GetTransform())->AddComponent<T>();
}

}  // namespace

UpdateFlow::UpdateFlow(bool enableHotUpdate)
    : mLog(std::make_shared<Engine::CaptureSink>()), mEnableHotUpdate(enableHotUpdate) {
  // Called for its effect: the packages are built here, before the server can receive a request
  // that needs them.
  Shared();
  Framework::Testing::RootTestApp::ResetFramework();
  // Added before Launch, so that messages from startup are captured as well.
  Engine::Console::AddSink(mLog);
  mServer.Routes().Get("/version", [this](const httplib::Request&, httplib::Response& response) {
    std::lock_guard lock(mMutex);
    ++mRequests["version"];
    Json answer = {{"error_code", 200}, {"version_name", "1.1.0"},
                   {"version_code", 8}, {"version_status", 3},
                   {"update_type", 0},  {"update_url", mServer.Url("/res")}};
    // A merge patch replaces only the keys it names and removes those set to null. {"error_code":
    // 500} therefore keeps version 1.1.0 with code 8 and changes the error code alone.
    answer.merge_patch(Json::parse(mAnswer.empty() ? "{}" : mAnswer));
    response.status = mVersionStatus;
    response.set_content(answer.dump(), "application/json");
  });
  // The group takes the whole rest of the path, slashes included: /res/ui/b.bundle is counted,
  // overridden and looked up on disk as "ui/b.bundle".
  mServer.Routes().Get("/res/(.+)",
                       [this](const httplib::Request& request, httplib::Response& response) {
                         Serve(request.matches[1].str(), response);
                       });
  // The routes are complete before the server starts, and it runs before Launch writes its address
  // into the configuration.
  mServer.Start();
  Launch();
}

UpdateFlow::~UpdateFlow() {
  Release();
  // The handlers hold a pointer to this fixture, so the server has to stop before the members they
  // use are destroyed. The log sink goes last and still hears the teardown.
  mServer.Stop();
  TearDownRun();
  Engine::Console::RemoveSink(mLog);
}

void UpdateFlow::TearDownRun() {
  Framework::Testing::RootTestApp::ResetFramework();
  // The list of loaded bundles is global, not part of mApp, so bundles left over from this run are
  // unloaded here together with their assets, before the next launch opens the same names.
  for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
  mChecker.reset();
  mBar.reset();
  mBarRoot.reset();
  mBoot.reset();
  mApp.reset();
}

void UpdateFlow::Relaunch() {
  TearDownRun();
  Launch();
}

// Replaces the previous keys rather than adding to them, and counts from the next version request
// on. An empty string brings back the default reply.
void UpdateFlow::Answer(const std::string& keys) {
  std::lock_guard lock(mMutex);
  mAnswer = keys;
}

void UpdateFlow::Override(const std::string& path, UpdateFlowTest::Override answer) {
  std::lock_guard lock(mMutex);
  mOverrides[path] = std::move(answer);
}

// Signs with the key whose public half Launch configures, so an altered list still passes the
// signature check and the test reaches what comes after it. Both handlers capture their text by
// value, since they run long after this call has returned.
void UpdateFlow::ServeSignedList(const std::string& listText) {
  const std::string signature = Pack::SigningKeys::Sign(
      Shared().secretKey,
      std::span(reinterpret_cast<const std::uint8_t*>(listText.data()), listText.size()));
  Override("res_list.txt", [listText](const std::string&, httplib::Response& response) {
    response.set_content(listText, "text/plain");
  });
  Override("res_list.txt.sig", [signature](const std::string&, httplib::Response& response) {
    response.set_content(signature, "text/plain");
  });
}

int UpdateFlow::Requests(const std::string& path) {
  std::lock_guard lock(mMutex);
  // Indexing creates a zero for a path nobody asked for, so this also writes to the map and needs
  // the lock. Counts run on across Relaunch.
  return mRequests[path];
}

void UpdateFlow::Serve(const std::string& path, httplib::Response& response) {
  UpdateFlowTest::Override answer;
  {
    // The override is copied out and called after the lock is released, so one that blocks does
    // not stall Requests or the other handlers.
    std::lock_guard lock(mMutex);
    ++mRequests[path];
    if (auto found = mOverrides.find(path); found != mOverrides.end()) answer = found->second;
  }
  const fs::path hosted = HostRes() / path;
  const std::string content = fs::is_regular_file(hosted) ? ReadFile(hosted) : std::string();
  // Comes before the 404 check, so an override can also answer for a file the host lacks; it then
  // receives empty content. Otherwise it gets the real bytes and can cut or alter them.
  if (answer) return answer(content, response);
  if (!fs::is_regular_file(hosted)) {
    response.status = 404;
    return;
  }
  response.set_content(content, "application/octet-stream");
}

void UpdateFlow::Launch() {
  Engine::ApplicationOptions options;
  options.package = Shared().root / "installed";
  // The folder belongs to the fixture, not to the run, so a relaunch finds whatever the last run
  // downloaded or left half done.
  options.data = mData / "data";
  options.workerThreads = 1;
  auto app = Engine::Application::Create(options);
  ASSERT_TRUE(app.Ok()) << app.Error().Message();
  mApp = std::move(*app);
  ASSERT_TRUE(Framework::AppEntry::Startup());
  // Server address, key and update switch are all set before BuildScene, because the checker wakes
  // there and must find them in place.
  Framework::AppConfig& config = *Framework::AppEntry::AppConfig();
  config.VersionServerUrl = {mServer.Url("/version")};
  config.SigningPublicKey = Shared().publicKey;
  Framework::BuildSettings settings;
  settings.EnableHotUpdate = mEnableHotUpdate;
  Framework::BuildSettings::SetCurrent(settings);
  BuildScene();
}

// Built below an inactive holder, so that everything wakes with its references set, as it
// does from the boot scene.
void UpdateFlow::BuildScene() {
  mBoot = Engine::SceneObject::Create("Boot");
  mBoot->SetActive(false);
  auto alertObject = Engine::SceneObject::Create("Alert", mBoot->GetTransform());
  auto alert = alertObject->AddComponent<Framework::CommonAlert>();
  alert->mBgCommon = Engine::SceneObject::Create("Bg", alertObject->GetTransform());
  alert->mTitle = Child<Framework::I18nText>(*alertObject, "Title");
  alert->mDesc = Child<Framework::I18nText>(*alertObject, "Desc");
  alert->mConfirmText = Child<Framework::I18nText>(*alertObject, "ConfirmText");
  alert->mCancelText = Child<Framework::I18nText>(*alertObject, "CancelText");
  alert->mConfirm = Child<Engine::Button>(*alertObject, "Confirm");
  alert->mCancel = Child<Engine::Button>(*alertObject, "Cancel");
  alert->mClose = Child<Engine::Button>(*alertObject, "Close");
  mChecker = mBoot->AddComponent<Framework::UpdateChecker>();
  mBarRoot = Engine::SceneObject::Create("ProgressRoot", mBoot->GetTransform());
  mBar = Child<Framework::UIProgressPosition>(*mBarRoot, "Bar");
  mBar->End = {100.0f, 0.0f};
  mChecker->mProgressRoot = mBarRoot;
  mChecker->mProgress = mBar;
  mBoot->SetActive(true);
}

void UpdateFlow::Start() {
  mChecker->StartHotUpdate();
}

// The runtime steps first, then the framework's own updates, which it does not call by itself;
// without them the framework's timers and requests could not be relied on to advance.
void UpdateFlow::Frame(double seconds) {
  mApp->GetRuntime().Frame(seconds);
  Framework::AppEntry::Update();
  Framework::AppEntry::LateUpdate();
}

// Returns whether the condition came true within maxFrames, so callers can tell a timeout from
// success.
bool UpdateFlow::RunUntil(const std::function<bool()>& done, int maxFrames) {
  return Engine::Testing::StepUntil(
      mApp->GetRuntime(), [this] { Frame(); }, done, maxFrames);
}

bool UpdateFlow::DialogShown() const {
  const auto& alert = Framework::CommonAlert::Instance;
  // Looks at the alert's own flag, not at its parents, and gives false when there is no alert.
  return alert && alert->GetSceneObject()->IsActiveSelf();
}

// Needs an existing alert, so check DialogShown first.
std::string UpdateFlow::DialogContent() const {
  return Framework::CommonAlert::Instance->mDesc->GetText();
}

void UpdateFlow::ForgetSigningKey() {
  // Lasts until the next launch, which sets the key again.
  Framework::AppEntry::AppConfig()->SigningPublicKey.clear();
}

fs::path UpdateFlow::VersionFolder() const {
  // Named after the installed VersionCode 7, and it stays v7 while an update to 8 is under way.
  return mApp->GetDataFolder().Root() / "assets/v7";
}

fs::path UpdateFlow::HostRes() {
  return Shared().root / "host/res";
}

std::string UpdateFlow::HostFile(const std::string& path) {
  return ReadFile(HostRes() / path);
}

// Checks three layers: no file of an update on disk, version 7 in effect in memory, and the old
// story really loaded through the resource manager. The load steps further frames, so the app must
// still be running.
void UpdateFlow::ExpectInstalledState() {
  for (const char* entry : {"res_list.txt", "version.txt", "res_staging", "res_update.journal"}) {
    EXPECT_FALSE(fs::exists(VersionFolder() / entry)) << entry;
  }
  EXPECT_EQ(Framework::AppEntry::VersionConfig()->VersionCode, 7);
  EXPECT_TRUE(Framework::AppEntry::OnlyUseShippedAssets());
  EXPECT_EQ(LoadText("hero/story"), kOldStory);
}

// Failures come back as texts in parentheses, so a comparison in a test fails and shows at which
// step the load stopped.
std::string UpdateFlow::LoadText(const std::string& asset) {
  Framework::AsyncOpRef handle =
      Framework::ResManager::LoadAsset(asset, Framework::ResType::TextAsset);
  if (!handle.Valid()) return "(not in the manifest)";
  if (!RunUntil([&] { return handle.Done(); }, kLoadFrames)) return "(not loaded)";
  auto text = handle.Result().AsObjectOf<Engine::TextAsset>();
  // Copied into its own string before the handle is released, since the asset need not outlive it.
  std::string result = text ? std::string(text->GetText()) : "(no text)";
  handle.Release();
  return result;
}

}  // namespace UpdateFlowTest
