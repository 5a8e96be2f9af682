// Downloads against a local server into a real data folder: single files, batches, the checks
// of length and hash, stalls, failed writes, targets outside the folder, and 16 transfers at
// once.
#include "framework/update/download_manager.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sodium.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "framework/app/app_entry.h"
#include "framework/async/async_op_dummy.h"
#include "framework/async/async_op_pipeline.h"
#include "framework/services/utility_bytes.h"
#include "framework/update/download_task.h"
#include "update_test_support.h"

namespace {

namespace fs = std::filesystem;
using Engine::Testing::ReadFile;
using Engine::Testing::WriteFile;
using Framework::AsyncOpRef;
using Framework::DownloadArgs;
using Framework::DownloadManager;

// The unkeyed BLAKE2b digest of `text` at libsodium's default size: 32 bytes, so 64 hex digits.
std::string Blake2b(const std::string& text) {
  std::uint8_t digest[crypto_generichash_BYTES];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const std::uint8_t*>(text.data()),
                     text.size(), nullptr, 0);
  return Framework::Utility::Bytes::ToHexStr(digest);
}

// Every entry of `folder` and below, hidden temporary files included.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs the app against local HTTP servers whose handlers work on their own threads. `mutex`
// therefore guards the hosted files and the counters, and a test takes it before reading them. The
// two gates let a test hold responses back for as long as it needs.
class DownloadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { servers.push_back(MakeServer()); }

  // A server with every route of these tests, with enough workers for every held request.
  std::unique_ptr<Engine::Testing::LocalServer> MakeServer() {
    auto routes = std::make_unique<httplib::Server>();
    // A request held at a gate occupies its worker until the gate opens, so the pool must be
    // larger than the number of requests held together.
    routes->new_task_queue = [] { return new httplib::ThreadPool(40); };
    auto server = std::make_unique<Engine::Testing::LocalServer>(std::move(routes));
    server->Routes().Get("/files/(.+)",
                         [this](const httplib::Request& request, httplib::Response& response) {
                           Serve(request, response);
                         });
    // The body is produced only after the gate opens, so until then the client has a running
    // request that receives no data.
    server->Routes().Get("/hold", [this](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("application/octet-stream",
                                            [this](std::size_t, httplib::DataSink& sink) {
                                              holdGate.Pass();
                                              sink.write("late", 4);
                                              sink.done();
                                              return true;
                                            });
    });
    // The request is counted before it waits at the gate, so a test can see how many are being
    // served at once while none can finish.
    server->Routes().Get("/counted/(.+)",
                         [this](const httplib::Request&, httplib::Response& response) {
                           Enter();
                           countGate.Pass();
                           Leave();
                           response.set_content("counted", "application/octet-stream");
                         });
    server->Start();
    return server;
  }

  // The gates open first, since a handler still waiting at one could not return while its server
  // stops. The stop is needed here because `mutex`, `files` and the counters are declared after
  // `servers` and so are destroyed before them.
  void TearDown() override {
    holdGate.OpenForGood();
    countGate.OpenForGood();
    for (auto& server : servers) server->Stop();
  }

  // What the servers answer for `name` from now on.
  void Host(const std::string& name, std::string content) {
    std::lock_guard lock(mutex);
    files[name] = std::move(content);
  }

  void Serve(const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.matches[1].str();
    std::lock_guard lock(mutex);
    // Requests for unknown names count too, so an empty `hits` proves that no request reached this
    // route.
    ++hits[name];
    const auto found = files.find(name);
    if (found == files.end()) {
      response.status = 404;
      response.set_content("no " + name, "text/plain");
      return;
    }
    response.set_content(found->second, "application/octet-stream");
  }

  void Enter() {
    std::lock_guard lock(mutex);
    ++active;
    ++entered;
    changed.notify_all();
  }

  // No notification is needed here: WaitForActive waits only for the count to rise.
  void Leave() {
    std::lock_guard lock(mutex);
    --active;
  }

  // Blocks the test thread without stepping the app, so whatever is to become active must have
  // been started by an earlier frame. False means the count was not reached within kPatience.
  bool WaitForActive(int count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, UpdateTest::kPatience, [&] { return active >= count; });
  }

  std::string Url(const std::string& path) const { return servers[0]->Url(path); }

  // Steps the app until the download has ended, well or badly. The caller judges the outcome and
  // releases the handle.
  AsyncOpRef Download(const std::string& url, const std::string& target) {
    AsyncOpRef handle = DownloadManager::DownloadFile(url, target);
    EXPECT_TRUE(app.StepUntil([&] { return handle.Done(); }));
    return handle;
  }

  Engine::Testing::Gate holdGate;  // outlive the server, whose handlers wait at them
  Engine::Testing::Gate countGate;
  UpdateTest::UpdateTestApp app;
  std::vector<std::unique_ptr<Engine::Testing::LocalServer>> servers;
  std::mutex mutex;
  std::condition_variable changed;
  std::map<std::string, std::string> files{{"a.bundle", "alpha"}, {"c.bundle", "gamma"}};
  std::map<std::string, int> hits;
  int active = 0;
  // Unlike `active`, this never falls, so it tells how many requests have arrived in all.
  int entered = 0;
};

TEST_F(DownloadManagerTest, ATrimmedAddressFillsATargetInAFolderThatDidNotExist) {
  const std::string target = app.DataPath("assets/v7/res/x/y.bundle");

  AsyncOpRef handle = Download("  \t" + Url("/files/a.bundle") + " \n", target);

  EXPECT_TRUE(handle.Succeeded());
  EXPECT_EQ(handle.Result().AsString(), target);
  EXPECT_EQ(handle.Progress(), 1.0f);
  EXPECT_EQ(ReadFile(target), "alpha");
  EXPECT_EQ(Entries(app.Data() / "assets"),
            (std::vector<std::string>{"v7", "v7/res", "v7/res/x", "v7/res/x/y.bundle"}));
  handle.Release();
}

TEST_F(DownloadManagerTest, ABatchWithAMissingFileWritesTheOthersAndFails) {
  const std::vector<DownloadArgs> list = {
      {Url("/files/a.bundle"), app.DataPath("res/a.bundle"), 5, ""},
      {Url("/files/b.bundle"), app.DataPath("res/b.bundle"), 4, ""},
      {Url("/files/c.bundle"), app.DataPath("res/c.bundle"), 5, ""},
  };
  // The old content shows that a 404 answer, which has a body of its own, does not replace an
  // existing target.
  WriteFile(list[1].LocalPath, "old b");

  AsyncOpRef batch = DownloadManager::DownloadFiles(list);
  ASSERT_TRUE(app.StepUntil([&] { return batch.Done(); }));

  EXPECT_TRUE(batch.Failed());
  EXPECT_EQ(ReadFile(list[0].LocalPath), "alpha");
  EXPECT_EQ(ReadFile(list[1].LocalPath), "old b");
  EXPECT_EQ(ReadFile(list[2].LocalPath), "gamma");
  EXPECT_TRUE(app.Logged("Download of " + list[1].LocalPath));
  EXPECT_TRUE(app.Logged("HTTP status 404"));
  EXPECT_EQ(Entries(app.Data() / "res"),
            (std::vector<std::string>{"a.bundle", "b.bundle", "c.bundle"}));
  batch.Release();
}

TEST_F(DownloadManagerTest, AnEmptyBatchIsTheEmptyHandleAndQueuesNothing) {
  AsyncOpRef batch = DownloadManager::DownloadFiles({});

  EXPECT_FALSE(batch.Valid());
  const Framework::AsyncOpPipeline& pipeline = DownloadManager::Pipeline();
  for (int i = 0; i < pipeline.ChannelCount(); ++i) {
    EXPECT_EQ(pipeline.Channel(i).OpsCount(), 0);
    EXPECT_FALSE(pipeline.Channel(i).ExecutingOp().Valid());
  }
}

TEST_F(DownloadManagerTest, ABatchAlsoQueuedInAOneChannelPipelineFetchesEachFileOnce) {
  const std::vector<DownloadArgs> list = {
      {Url("/files/a.bundle"), app.DataPath("res/a.bundle"), 5, Blake2b("alpha")},
      {Url("/files/c.bundle"), app.DataPath("res/c.bundle"), 5, Blake2b("gamma")},
  };
  // The app does not know this second pipeline, so the loop below updates it by hand along with
  // the app's frames.
  Framework::AsyncOpPipeline own(1);
  int completions = 0;
  AsyncOpRef batch = DownloadManager::DownloadFiles(list);
  own.PushOp(batch.Op(), [&completions] { ++completions; });

  ASSERT_TRUE(app.StepUntil([&] {
    own.Update();
    return completions > 0;
  }));

  EXPECT_TRUE(batch.Succeeded());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(ReadFile(list[1].LocalPath), "gamma");
  std::lock_guard lock(mutex);
  // A count of 2 would mean that the second pipeline had started the batch again.
  EXPECT_EQ(hits, (std::map<std::string, int>{{"a.bundle", 1}, {"c.bundle", 1}}));
  batch.Release();
}

// Each case starts with "before" in the target, which must survive a refused body. The "unchecked"
// case serves 10 bytes where 99 are announced and is still taken: without a hash the length is not
// enforced either. With a hash, 6 bytes are too short and 11 too long for the expected 10.
TEST_F(DownloadManagerTest, ABodyThatFailsItsChecksLeavesTheTargetAsItWas) {
  struct Case {
    const char* name;
    std::string served;
    std::int64_t length;
    std::string hash;
    bool taken;
    std::string reason;
  };
  const std::string body = "0123456789";
  const std::vector<Case> cases = {
      {"matching", body, 10, Blake2b(body), true, ""},
      {"unchecked", body, 99, "", true, ""},
      {"wrong-hash", body, 10, Blake2b("other"), false, "does not match the expected hash"},
      {"short-body", body.substr(0, 6), 10, Blake2b(body), false, "received 6 bytes, expected 10"},
      {"oversize-body", body + "!", 10, Blake2b(body), false, "longer than the expected 10 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = app.DataPath(std::string("checked/") + c.name);
    WriteFile(target, "before");
    Host(c.name, c.served);
    const std::vector<DownloadArgs> list = {
        {Url("/files/" + std::string(c.name)), target, c.length, c.hash}};
    AsyncOpRef batch = DownloadManager::DownloadFiles(list);
    ASSERT_TRUE(app.StepUntil([&] { return batch.Done(); }));

    EXPECT_EQ(batch.Succeeded(), c.taken);
    EXPECT_EQ(ReadFile(target), c.taken ? c.served : "before");
    if (!c.taken) {
      EXPECT_TRUE(app.Logged("Download of " + target + " from "));
      EXPECT_TRUE(app.Logged(c.reason));
    }
    batch.Release();
  }
  // Each case leaves just its own target in the folder, so a further entry would be a leftover.
  EXPECT_EQ(Entries(app.Data() / "checked").size(), cases.size());  // no temporary files left
}

TEST_F(DownloadManagerTest, ATransferThatStallsFailsAfterTheStallTimeOut) {
  DownloadManager::SetStallTimeout(std::chrono::seconds(2));
  const std::string target = app.DataPath("res/held.bundle");
  WriteFile(target, "before");

  AsyncOpRef handle = DownloadManager::DownloadFile(Url("/hold"), target);
  int frames = 0;
  // The gate stays closed, so only the stall timeout can end the transfer. The bound of 20 frames,
  // 10 seconds of frame time, keeps the loop finite if it does not.
  for (; frames < 20 && !handle.Done(); ++frames) app.Frame(0.5);

  EXPECT_TRUE(handle.Failed());
  EXPECT_GE(frames, 4);  // two seconds of half-second frames
  EXPECT_LE(frames, 6);
  EXPECT_TRUE(app.Logged("no data arrived for 2 seconds"));
  EXPECT_EQ(ReadFile(target), "before");
  EXPECT_EQ(Entries(app.Data() / "res"), std::vector<std::string>{"held.bundle"});
  // The request itself must be gone as well, not just the task, although the server is still
  // holding its response.
  EXPECT_EQ(app.App().GetWebClient().RunningCount(), 0u);
  handle.Release();
}

TEST_F(DownloadManagerTest, AWriteThatTheFileSystemRefusesFailsTheTask) {
  Host("big.bundle", std::string(3 * 1024 * 1024, 'x'));
  const std::string target = app.DataPath("res/big.bundle");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Exceeding the file size limit raises SIGXFSZ, which ends the process by default. With the
  // signal ignored, the write returns an error instead, and that is what the task has to handle.
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, to 1 MiB against a body of 3 MiB, so it can be raised again
  // without privileges.
  small.rlim_cur = 1024 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

  AsyncOpRef handle = Download(Url("/files/big.bundle"), target);

  // Limit and signal handling apply to the whole process, so both are restored before the checks,
  // whose failure must not carry them into later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);
  EXPECT_TRUE(handle.Failed());
  EXPECT_EQ(handle.Result().AsString(), target);
  EXPECT_TRUE(app.Logged("Download of " + target));
  EXPECT_TRUE(Entries(app.Data() / "res").empty());
  handle.Release();
}

// The targets are a path beside the data folder, one that climbs there through "..", an empty path
// below the folder, an empty string, and one whose parent is a regular file. The first two name
// the same file, so a single existence check covers both.
TEST_F(DownloadManagerTest, TargetsOutsideTheDataFolderOrUnwritableFailWithoutATransfer) {
  WriteFile(app.DataPath("blocked"), "a file where a folder should be");
  const std::string outside = (app.Data().parent_path() / "outside.bundle").string();
  for (const std::string& target :
       {outside, app.DataPath("res/../../outside.bundle"), app.DataPath(""), std::string(),
        app.DataPath("blocked/a.bundle")}) {
    SCOPED_TRACE(target);
    AsyncOpRef handle = Download(Url("/files/a.bundle"), target);
    EXPECT_TRUE(handle.Failed());
    handle.Release();
  }
  EXPECT_FALSE(fs::exists(outside));
  std::lock_guard lock(mutex);
  // The refusal must come before the network: the server has seen no request.
  EXPECT_TRUE(hits.empty());
}

TEST_F(DownloadManagerTest, SixteenTransfersRunAtOnceAndTheSeventeenthWaits) {
  // The web client opens at most 6 connections per host, so the files come from three.
  servers.push_back(MakeServer());
  // Spread by i % 3, the 17 files fall 6, 6 and 5 to the servers. None exceeds the limit per host,
  // so what holds the last one back is the limit of 16 transfers.
  servers.push_back(MakeServer());
  std::vector<DownloadArgs> list;
  for (std::size_t i = 0; i < 17; ++i) {
    const std::string name = std::to_string(i) + ".bundle";
    list.push_back({servers[i % 3]->Url("/counted/" + name), app.DataPath("res/" + name), 7, ""});
  }
  AsyncOpRef batch = DownloadManager::DownloadFiles(list);
  // This one frame has to start all sixteen, as nothing steps the app during the wait that
  // follows.
  app.Frame();

  ASSERT_TRUE(WaitForActive(16));
  for (int i = 0; i < 3; ++i) app.Frame();  // nothing completes while they are held
  {
    std::lock_guard lock(mutex);
    EXPECT_EQ(entered, 16);
  }
  countGate.OpenForGood();
  ASSERT_TRUE(app.StepUntil([&] { return batch.Done(); }));

  EXPECT_TRUE(batch.Succeeded());
  EXPECT_EQ(ReadFile(list[16].LocalPath), "counted");
  std::lock_guard lock(mutex);
  // The seventeenth request arrived only once the open gate let an earlier transfer finish.
  EXPECT_EQ(entered, 17);
  batch.Release();
}

TEST_F(DownloadManagerTest, TheRootsResetDropsTheQueueAndTheStallSetting) {
  DownloadManager::SetStallTimeout(std::chrono::seconds(1));
  AsyncOpRef handle = DownloadManager::DownloadFile(Url("/hold"), app.DataPath("res/held"));

  // No frame has run since the download was queued, so the reset meets an operation that is still
  // waiting. The handle keeps that operation reachable for the status check at the end.
  Framework::AppEntry::Reset();

  EXPECT_EQ(DownloadManager::StallTimeout(), DownloadManager::DefaultStallTimeout);
  EXPECT_EQ(DownloadManager::Pipeline().Channel(0).OpsCount(), 0);
  // A fresh download shows that the manager works again after the reset and that the dropped one
  // does not block it.
  AsyncOpRef next = Download(Url("/files/a.bundle"), app.DataPath("res/a.bundle"));
  EXPECT_TRUE(next.Succeeded());
  EXPECT_EQ(handle.Op()->Status(), Framework::EAsyncOpStatus::None);  // never started
  handle.Release();
}

}  // namespace
