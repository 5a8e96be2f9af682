// A hot update of 500 files of 64 KiB of incompressible content from the development server on
// loopback: an application on the installed package runs a HotUpdateOp (file list and its
// signature, the size dialog confirmed in code, the downloads with their length and hash checks,
// the commit), with frames stepped as fast as they come. Against it, curl fetching the same 500
// files from the same server into a temporary folder, 16 transfers at once; and, as the durable
// peer, the same curl followed by b2sum of every file and one sync of their file system, which
// is what the update adds to the transfers: the hash check and making the files durable. Every
// iteration starts from the installed state: a new data folder and a new application.
//
// Counters split the update's time: "list" until the size dialog shows, "downloads" from the
// confirm to the frame that commits, "commit" that frame (staging, journal, moves, list and
// version); "allocs/file" counts the heap allocations of the update per file.
#include <benchmark/benchmark.h>

#include <sodium.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/peer_compare.h"
#include "engine/app/application.h"
#include "engine/core/console.h"
#include "engine/scene/scene_object.h"
#include "framework/app/app_entry.h"
#include "framework/app/common_alert.h"
#include "framework/res/res_file_info_cache.h"
#include "framework/update/hot_update_op.h"
#include "tools/devserver/lib/server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

constexpr int kFiles = 500;
constexpr std::size_t kFileBytes = 64 * 1024;
constexpr const char* kCurlParallel = "16";
constexpr std::chrono::seconds kPatience{30};
// Each iteration moves 32 MiB through the disk, so a few give a steady figure.
constexpr int kIterations = 5;

std::string FilePath(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "bench/f%03d.bin", index);
  return name;
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, size);
  hex.pop_back();
  return hex;
}

std::string Blake2bHex(const std::string& bytes) {
  unsigned char digest[crypto_generichash_BYTES];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(bytes.data()),
                     bytes.size(), nullptr, 0);
  return Hex(digest, sizeof digest);
}

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// 500 files in two versions, the installed package that lists the first and the host folder
// that serves the second, its list signed; the development server serving the host folder.
class UpdateHost {
 public:
  UpdateHost() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium does not start");
    Engine::Console::SetEnabled(false);  // the server would log every exchange
    std::string pattern = (fs::temp_directory_path() / "bench_hot_update_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    mRoot = pattern;
    crypto_sign_keypair(mPublicKey, mSecretKey);
    std::mt19937_64 random(20240601);
    WriteVersion("package", "1.0.0", 1, random);
    WriteVersion("host", "1.1.0", 2, random);
    WriteText(mRoot / "package/version.txt", R"({"VersionName": "1.0.0", "VersionCode": 1})");
    WriteText(
        mRoot / "package/config/app_config.txt",
        Json{{"AppId", "bench"}, {"SigningPublicKey", Hex(mPublicKey, sizeof mPublicKey)}}.dump());
    StartServer();
    WriteCurlConfig();
  }

  ~UpdateHost() {
    mServer->Stop();
    std::error_code error;
    fs::remove_all(mRoot, error);
  }

  UpdateHost(const UpdateHost&) = delete;
  UpdateHost& operator=(const UpdateHost&) = delete;

  const fs::path& Root() const { return mRoot; }
  std::string UpdateUrl() const { return mServer->BaseUrl() + "/res"; }

 private:
  // The files of one version under `folder`/res, and their list, which names the version.
  void WriteVersion(const std::string& folder, const std::string& name, int code,
                    std::mt19937_64& random) {
    Json items = Json::array();
    std::string bytes(kFileBytes, '\0');
    for (int index = 0; index < kFiles; ++index) {
      for (char& byte : bytes) byte = static_cast<char>(random());
      WriteText(mRoot / folder / "res" / FilePath(index), bytes);
      items.push_back({{"Name", FilePath(index)},
                       {"FilePath", FilePath(index)},
                       {"Hash", Blake2bHex(bytes)},
                       {"FileLength", kFileBytes},
                       {"VersionCode", code}});
    }
    const std::string list =
        Json{{"VersionName", name}, {"VersionCode", code}, {"Items", items}}.dump();
    WriteText(mRoot / folder / "res/res_list.txt", list);
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(list.data()),
                         list.size(), mSecretKey);
    WriteText(mRoot / folder / "res/res_list.txt.sig", Hex(signature, sizeof signature));
  }

  void StartServer() {
    DevServer::ServerOptions options;
    options.resources = mRoot / "host/res";
    std::string error;
    mServer = DevServer::Server::Create(options, error);
    if (!mServer || !mServer->Bind(error)) throw std::runtime_error("devserver: " + error);
    mServer->Start();
  }

  void WriteCurlConfig() {
    std::ofstream config(mRoot / "curl.config");
    for (int index = 0; index < kFiles; ++index) {
      config << "url = \"" << UpdateUrl() << "/" << FilePath(index) << "\"\n"
             << "output = \"" << (mRoot / "curl" / FilePath(index)).string() << "\"\n";
    }
  }

  fs::path mRoot;
  unsigned char mPublicKey[crypto_sign_PUBLICKEYBYTES]{};
  unsigned char mSecretKey[crypto_sign_SECRETKEYBYTES]{};
  std::unique_ptr<DevServer::Server> mServer;
};

UpdateHost& Host() {
  static UpdateHost sHost;
  return sHost;
}

struct Phases {
  Clock::duration list{};
  Clock::duration downloads{};
  Clock::duration commit{};
  bool succeeded = false;
  std::string failure;
};

// An application on the installed package with a fresh data folder, the root started, the
// version answer of a hot update given and the shared alert in place.
class InstalledApp {
 public:
  explicit InstalledApp(const UpdateHost& host) : mData(host.Root() / "data") {
    std::error_code error;
    fs::remove_all(mData, error);
    Engine::ApplicationOptions options;
    options.package = host.Root() / "package";
    options.data = mData;
    auto app = Engine::Application::Create(options);
    if (!app) throw std::runtime_error(app.Error().Message());
    mApp = std::move(*app);
    if (!Framework::AppEntry::Startup()) throw std::runtime_error("AppEntry::Startup failed");
    auto answer = std::make_shared<Framework::VersionInfoResponse>();
    answer->error_code = Framework::VersionInfoResponse::SuccessCode;
    answer->version_name = "1.1.0";
    answer->version_code = 2;
    answer->version_status = 3;
    answer->update_type = 1;
    answer->update_url = host.UpdateUrl();
    Framework::AppEntry::SetVersionInfo(std::move(answer));
    MakeAlert();
  }

  ~InstalledApp() {
    Framework::AppEntry::Destroy();
    Framework::AppEntry::Reset();
    Framework::ResFileInfoCache::Reset();
    Framework::CommonAlert::Instance.reset();
    mAlert.reset();
    mApp.reset();
  }

  InstalledApp(const InstalledApp&) = delete;
  InstalledApp& operator=(const InstalledApp&) = delete;

  Phases Update() {
    Phases phases;
    const Clock::time_point start = Clock::now();
    Framework::AsyncOpRef update =
        Framework::AppEntry::ExecuteAsyncOp(Framework::HotUpdateOp::Create());
    Clock::time_point confirmed{};
    const fs::path list = mData / "assets/v1/res_list.txt";
    while (!update.Done()) {
      const Clock::time_point frameStart = Clock::now();
      Frame();
      if (confirmed == Clock::time_point{} && DialogShown()) {
        confirmed = Clock::now();
        phases.list = confirmed - start;
        Framework::CommonAlert::Instance->OnConfirm();
      }
      if (phases.commit == Clock::duration{} && fs::exists(list)) {
        phases.commit = Clock::now() - frameStart;
        phases.downloads = frameStart - confirmed;
      }
      WaitForReplies();
    }
    phases.succeeded = update.Succeeded();
    phases.failure = std::static_pointer_cast<Framework::HotUpdateOp>(update.Op())->FailureReason();
    return phases;
  }

 private:
  void MakeAlert() {
    mAlert = Engine::SceneObject::Create("Alert");
    mAlert->SetActive(false);
    auto alert = mAlert->AddComponent<Framework::CommonAlert>();
    alert->mDesc = Engine::SceneObject::Create("Desc", mAlert->GetTransform())
                       ->AddComponent<Framework::I18nText>();
    alert->mConfirmText = Engine::SceneObject::Create("ConfirmText", mAlert->GetTransform())
                              ->AddComponent<Framework::I18nText>();
    alert->mConfirm = Engine::SceneObject::Create("Confirm", mAlert->GetTransform())
                          ->AddComponent<Engine::Button>();
    mAlert->SetActive(true);
  }

  void Frame() {
    mApp->GetRuntime().Frame(1.0 / 60);
    Framework::AppEntry::Update();
    Framework::AppEntry::LateUpdate();
  }

  bool DialogShown() const {
    const auto& alert = Framework::CommonAlert::Instance;
    return alert && alert->GetSceneObject()->IsActiveSelf();
  }

  // As the shell does: while transfers run and nothing has come back, wait for a completion
  // rather than spin.
  void WaitForReplies() {
    Engine::MainThreadQueue& queue = mApp->GetRuntime().GetMainThreadQueue();
    if (mApp->GetWebClient().RunningCount() > 0 && queue.Pending() == 0) {
      queue.WaitForTask(kPatience);
    }
  }

  fs::path mData;
  std::unique_ptr<Engine::Application> mApp;
  std::shared_ptr<Engine::SceneObject> mAlert;
};

// Runs `args` to its end, its standard output sent to /dev/null when `quiet`; its exit status,
// or -1 when it could not run or was killed.
int Run(std::vector<std::string> args, bool quiet = false) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunCurl(const UpdateHost& host) {
  return Run({"curl", "--parallel", "--parallel-max", kCurlParallel, "--no-progress-meter",
              "--fail", "--create-dirs", "--config", (host.Root() / "curl.config").string()});
}

// What the update does beyond the transfers, done by the usual tools: the hash of every file
// (BLAKE2b-256, as the list has them), then one flush of the file system that holds them.
int CheckAndSync(const UpdateHost& host) {
  std::vector<std::string> b2sum = {"b2sum", "-l", "256"};
  for (int index = 0; index < kFiles; ++index) {
    b2sum.push_back((host.Root() / "curl" / FilePath(index)).string());
  }
  if (int status = Run(std::move(b2sum), true); status != 0) return status;
  return Run({"sync", "-f", (host.Root() / "curl").string()});
}

}  // namespace

static void BM_HotUpdate(benchmark::State& state) {
  UpdateHost& host = Host();
  Phases total;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto app = std::make_unique<InstalledApp>(host);
    state.ResumeTiming();
    const std::uint64_t before = Bench::AllocationCount();
    const Phases phases = app->Update();
    allocations += Bench::AllocationCount() - before;
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
    if (!phases.succeeded) {
      state.SkipWithError(("the update failed: " + phases.failure).c_str());
      break;
    }
    total.list += phases.list;
    total.downloads += phases.downloads;
    total.commit += phases.commit;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["list_ms"] = Milliseconds(total.list) / iterations;
  state.counters["downloads_ms"] = Milliseconds(total.downloads) / iterations;
  state.counters["commit_ms"] = Milliseconds(total.commit) / iterations;
  state.counters["allocs/file"] = static_cast<double>(allocations) / (iterations * kFiles);
  state.SetBytesProcessed(state.iterations() * kFiles * static_cast<std::int64_t>(kFileBytes));
}
BENCHMARK(BM_HotUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kIterations);

static void BM_CurlParallel(benchmark::State& state) {
  UpdateHost& host = Host();
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code error;
    fs::remove_all(host.Root() / "curl", error);
    state.ResumeTiming();
    if (RunCurl(host) != 0) {
      state.SkipWithError("curl failed (is it installed? scripts/bootstrap installs it)");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * kFiles * static_cast<std::int64_t>(kFileBytes));
}
BENCHMARK(BM_CurlParallel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kIterations);

static void BM_CurlDurable(benchmark::State& state) {
  UpdateHost& host = Host();
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code error;
    fs::remove_all(host.Root() / "curl", error);
    state.ResumeTiming();
    if (RunCurl(host) != 0 || CheckAndSync(host) != 0) {
      state.SkipWithError("curl, b2sum or sync failed (scripts/bootstrap installs them)");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * kFiles * static_cast<std::int64_t>(kFileBytes));
}
BENCHMARK(BM_CurlDurable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kIterations);

BENCH_PEER_NAMED("BM_HotUpdate/iterations:5/real_time", "BM_CurlDurable/iterations:5/real_time",
                 1.0);
BENCH_PEER_NAMED("BM_HotUpdate/iterations:5/real_time", "BM_CurlParallel/iterations:5/real_time",
                 2.0);

BENCH_PEER_MAIN()
