// The resource update end to end, on packages built by the pack tool and a local resource
// host: the new state arrives whole, or, whatever goes wrong, the installed state stays in
// effect and the driver goes on.
#include "framework/update/hot_update_op.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/local_server.h"
#include "framework/app/app_entry.h"
#include "framework/app/build_settings.h"
#include "framework/res/res_file_info_cache.h"
#include "framework/res/res_update_journal.h"
#include "framework/update/download_manager.h"
#include "framework/update/download_task.h"
#include "framework/update/update_staging.h"
#include "update_flow.h"

namespace {

namespace fs = std::filesystem;
using Engine::Testing::ReadFile;
using Framework::AppEntry;
using Framework::DownloadArgs;
using Framework::HotUpdateOp;
using UpdateFlowTest::UpdateFlow;
using Json = nlohmann::json;

constexpr const char* kHotUpdate = R"({"update_type": 1})";

// The host's list with the FilePath of its first item replaced.
std::string ListWithFilePath(const std::string& filePath) {
  // Everything but the one path stays as hosted. The text is serialised anew, so it needs a
  // signature of its own; the test serves it through ServeSignedList, which leaves the path as the
  // only thing to object to.
  Json list = Json::parse(UpdateFlow::HostFile("res_list.txt"));
  list["Items"][0]["FilePath"] = filePath;
  return list.dump();
}

// Full-disk stand-in: while it lives no file of this process may grow past a few bytes, and
// the signal that would kill the process for trying is ignored.
class FileSizeLimit {
 public:
  FileSizeLimit() {
    // Comes before the limit is lowered: the default action of SIGXFSZ ends the process, while
    // with the signal ignored the write merely fails with an error, as on a full disk.
    mPreviousHandler = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &mPrevious);
    rlimit tight = mPrevious;
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can raise
    // the soft one again without special rights.
    tight.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &tight);
  }
  // Undone in reverse order, so the signal stays ignored until the tight limit is gone.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &mPrevious);
    ::signal(SIGXFSZ, mPreviousHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit mPrevious{};
  sighandler_t mPreviousHandler = SIG_DFL;
};

// The three pieces are looked up separately, so `reason` may be any part of the message between
// the fixed beginning and the fixed ending.
void ExpectFailureLine(const UpdateFlow& flow, const std::string& reason) {
  EXPECT_TRUE(flow.Logged("Hot update failed: "));
  EXPECT_TRUE(flow.Logged(reason)) << reason;
  EXPECT_TRUE(flow.Logged("; starting on the installed resources."));
}

// Starts the update and confirms the size dialog if one comes up.
void RunConfirmed(UpdateFlow& flow) {
  // A failing ASSERT in here leaves only this function; the calling test goes on to its own
  // checks.
  flow.Answer(kHotUpdate);
  flow.Start();
  // Also returns true when the driver finishes without asking, as it does when the list is
  // refused, hence the check before confirming.
  ASSERT_TRUE(flow.RunUntilDialog());
  if (flow.DialogShown()) flow.ConfirmDialog();
  ASSERT_TRUE(flow.RunUntilComplete());
}

TEST(HotUpdateOpTest, ChangedFilesAreFetchedAfterConfirmAndTheNewStateTakesOverWhole) {
  UpdateFlow flow;
  flow.Answer(kHotUpdate);
  flow.Start();
  ASSERT_TRUE(flow.RunUntilDialog());
  ASSERT_TRUE(flow.DialogShown());
  // The new bundle, the changed one and the manifest that lists the new asset.
  const std::vector<std::string> changed = {"extra.bundle", "hero.bundle",
                                            "res_manifest.sco.bundle"};
  // The expected size is worked out from the hosted files, not written down, so the packages may
  // change. The K form holds as long as the three files together stay under one megabyte.
  std::int64_t total = 0;
  for (const std::string& file : changed) total += fs::file_size(UpdateFlow::HostRes() / file);
  EXPECT_EQ(flow.DialogContent(), "Download " + std::to_string(total / 1024) + "K?");
  // Before the player agrees, no bundle may have been requested and the progress bar must still be
  // hidden.
  EXPECT_EQ(flow.Requests("hero.bundle"), 0);
  EXPECT_FALSE(flow.BarRoot().IsActiveSelf());

  float largestProgress = 0.0f;
  bool barShown = false;
  flow.ConfirmDialog();
  EXPECT_FALSE(flow.DialogShown());
  // Progress and visibility are sampled on each step, because the state after completion would not
  // tell whether the bar was ever shown or moved.
  ASSERT_TRUE(flow.RunUntil([&] {
    largestProgress = std::max(largestProgress, flow.Bar().Value());
    barShown = barShown || flow.BarRoot().IsActiveSelf();
    return flow.Checker().Completed();
  }));
  EXPECT_GT(largestProgress, 0.0f);
  EXPECT_TRUE(barShown);
  for (const std::string& file : changed) {
    EXPECT_EQ(flow.Requests(file), 1) << file;
    EXPECT_EQ(ReadFile(flow.VersionFolder() / "res" / file), UpdateFlow::HostFile(file)) << file;
  }
  // This bundle is the same in both versions, so it must not be requested at all.
  EXPECT_EQ(flow.Requests("tables.bundle"), 0);
  EXPECT_EQ(ReadFile(flow.VersionFolder() / "res_list.txt"), UpdateFlow::HostFile("res_list.txt"));
  EXPECT_EQ(ReadFile(flow.VersionFolder() / "version.txt"),
            R"({"VersionName":"1.1.0","VersionCode":8})");
  // The staging folder and the journal exist only during an update; either one left here would be
  // taken for unfinished work.
  EXPECT_FALSE(fs::exists(flow.VersionFolder() / "res_staging"));
  EXPECT_FALSE(fs::exists(flow.VersionFolder() / "res_update.journal"));
  EXPECT_FALSE(AppEntry::OnlyUseShippedAssets());
  EXPECT_EQ(AppEntry::VersionConfig()->VersionCode, 8);
  // Read in the same run, without a relaunch: an asset the manifest already listed comes from the
  // new bundle as soon as the update is done.
  EXPECT_EQ(flow.LoadText("hero/story"), UpdateFlow::kNewStory);
  EXPECT_FALSE(flow.Logged("Hot update failed"));
}

TEST(HotUpdateOpTest, TheNextRunStartsOnTheNewVersionWithItsNewAssets) {
  UpdateFlow flow;
  RunConfirmed(flow);
  ASSERT_FALSE(flow.Logged("Hot update failed"));
  // The new bundle is on disk, but the catalog was read when this run started and does not list
  // the epilogue yet; only the relaunch below makes it loadable.
  EXPECT_EQ(flow.LoadText("hero/epilogue"), "(not in the manifest)");  // the catalog of this run

  flow.Relaunch();
  EXPECT_EQ(AppEntry::VersionConfig()->VersionCode, 8);
  EXPECT_FALSE(AppEntry::OnlyUseShippedAssets());
  EXPECT_EQ(flow.LoadText("hero/epilogue"), UpdateFlow::kEpilogue);
  EXPECT_EQ(flow.LoadText("hero/story"), UpdateFlow::kNewStory);
}

// Builds by hand what a process killed in the middle of its moves leaves behind: all files staged,
// the commit recorded, and just one entry at its final place.
TEST(HotUpdateOpTest, AnUpdateCutOffAfterItsCommitIsCompletedAtTheNextStart) {
  UpdateFlow flow;
  std::string error;
  auto staging = Framework::UpdateStaging::ForCurrentBuild(error);
  ASSERT_TRUE(staging) << error;
  std::vector<Engine::RelativePath> files;
  for (const char* file : {"extra.bundle", "hero.bundle", "res_manifest.sco.bundle"}) {
    files.push_back(*Engine::RelativePath::Parse(file));
    // Each file has to lie in the staging folder before Commit is told its name, since the moves
    // that follow a commit take the files from there.
    Engine::Testing::WriteFile(staging->StagedFilePath(files.back()), UpdateFlow::HostFile(file));
  }
  const std::string list = UpdateFlow::HostFile("res_list.txt");
  // The list is handed over as the exact hosted bytes. The result names the entries still to be
  // moved, and the first of them is moved by hand below.
  auto entries = staging->Commit(
      files, std::span(reinterpret_cast<const std::uint8_t*>(list.data()), list.size()),
      R"({"VersionName":"1.1.0","VersionCode":8})");
  ASSERT_TRUE(entries.Ok()) << entries.Error().Message();
  // Killed after the first move.
  const Engine::DataFolder& folder = flow.App().GetDataFolder();
  // The target is spelled from the data folder down: assets/v7 is the version folder here, and it
  // keeps that name although the update brings version code 8.
  ASSERT_TRUE(folder.Move(staging->Journal().StagedPath(entries->front()),
                          *Engine::RelativePath::Parse("assets/v7/" + entries->front().Str())));
  // This run has not taken over the new state, so it still counts on the shipped assets; finishing
  // the commit is left to the next start.
  EXPECT_TRUE(AppEntry::OnlyUseShippedAssets());

  flow.Relaunch();
  EXPECT_TRUE(flow.Logged("completed the update an earlier run had committed"));
  EXPECT_EQ(AppEntry::VersionConfig()->VersionCode, 8);
  EXPECT_EQ(flow.LoadText("hero/epilogue"), UpdateFlow::kEpilogue);
  EXPECT_EQ(flow.LoadText("hero/story"), UpdateFlow::kNewStory);
  EXPECT_FALSE(fs::exists(flow.VersionFolder() / "res_staging"));
  EXPECT_FALSE(fs::exists(flow.VersionFolder() / "res_update.journal"));
}

TEST(HotUpdateOpTest, AnUnfinishedJournalStopsANewUpdateUntilTheNextStart) {
  UpdateFlow flow;
  // A journal without entries is enough: its presence alone marks a commit that is not complete.
  Engine::Testing::WriteFile(flow.VersionFolder() / "res_update.journal",
                             Framework::ResUpdateJournal::Encode({}));
  RunConfirmed(flow);
  ExpectFailureLine(flow, "an earlier update is committed but not complete");
  // The journal is looked at before anything is fetched, so not even the list is requested. The
  // journal must also survive, since the next start needs it to finish the earlier update.
  EXPECT_EQ(flow.Requests("res_list.txt"), 0);
  EXPECT_TRUE(fs::exists(flow.VersionFolder() / "res_update.journal"));
}

TEST(HotUpdateOpTest, AListLikeTheInstalledOneFetchesNothingYetStoresListAndVersion) {
  UpdateFlow flow;
  // Takes the installed list and raises only its version to 1.1.0 and 8. Every file entry then
  // equals the installed one, and there is nothing to download.
  Json list = Json::parse(ReadFile(UpdateFlow::HostRes() / "../../installed/res/res_list.txt"));
  list["VersionName"] = "1.1.0";
  list["VersionCode"] = 8;
  const std::string installed = list.dump();
  flow.ServeSignedList(installed);
  flow.Answer(kHotUpdate);
  flow.Start();
  // Stops at a dialog as well, so that an unexpected one fails the next check at once instead of
  // letting the wait run out.
  ASSERT_TRUE(flow.RunUntil([&] { return flow.Checker().Completed() || flow.DialogShown(); }));
  EXPECT_FALSE(flow.DialogShown());
  EXPECT_TRUE(flow.Checker().Completed());
  EXPECT_EQ(flow.Requests("hero.bundle"), 0);
  // The list is stored as the very text that was served, not written anew from its parsed form.
  EXPECT_EQ(ReadFile(flow.VersionFolder() / "res_list.txt"), installed);
  EXPECT_EQ(AppEntry::VersionConfig()->VersionCode, 8);
  // The version moved on but no file did, so the old story is the right content here.
  EXPECT_EQ(flow.LoadText("hero/story"), UpdateFlow::kOldStory);
}

TEST(HotUpdateOpTest, EveryFaultLeavesTheInstalledStateAndTheDriverGoesOn) {
  using Override = UpdateFlowTest::Override;
  const Override status500 = [](const std::string&, httplib::Response& response) {
    response.status = 500;
  };
  const Override missing = [](const std::string&, httplib::Response& response) {
    response.status = 404;
  };
  // Another hex digit, so that a signature stays well-formed and only fails to match.
  const Override changedByte = [](const std::string& hosted, httplib::Response& response) {
    std::string body = hosted;
    // One changed character in the middle keeps the length the same, so a bundle treated this way
    // can only be caught by its hash.
    char& middle = body[body.size() / 2];
    middle = middle == '0' ? '1' : '0';
    response.set_content(body, "application/octet-stream");
  };
  // The response is complete in itself, only one byte shorter than the hosted file, so it takes a
  // comparison with the signed list to notice that something is missing.
  const Override shortened = [](const std::string& hosted, httplib::Response& response) {
    response.set_content(hosted.substr(0, hosted.size() - 1), "application/octet-stream");
  };
  // Each row spoils a single hosted file. Faults in a bundle all end in the general "a download
  // failed", while faults in the list or its signature have messages of their own.
  const struct {
    const char* name;
    const char* path;
    Override answer;
    const char* reason;
  } cases[] = {
      {"list 500", "res_list.txt", status500, "res_list.txt could not be fetched"},
      {"file 404", "hero.bundle", missing, "a download failed"},
      {"wrong hash", "hero.bundle", changedByte, "a download failed"},
      {"short file", "extra.bundle", shortened, "a download failed"},
      {"missing signature", "res_list.txt.sig", missing, "res_list.txt.sig could not be fetched"},
      {"bad signature", "res_list.txt.sig", changedByte, "does not match"},
  };
  for (const auto& [name, path, answer, reason] : cases) {
    SCOPED_TRACE(name);
    // A new flow for each case, so that no case starts from files or settings an earlier one left.
    UpdateFlow flow;
    flow.Override(path, answer);
    RunConfirmed(flow);
    ExpectFailureLine(flow, reason);
    flow.ExpectInstalledState();
  }
}

// The two path rows and the "[1, 2]" row are properly signed, so a valid signature alone does not
// get a list accepted: its form and its paths are checked before a bundle is requested.
TEST(HotUpdateOpTest, AListThatIsNotTrustedOrNamesUnsafePathsFetchesNothing) {
  const struct {
    const char* name;
    std::string list;  // empty: the host's own
    bool key;
    const char* reason;
  } cases[] = {
      {"no key", "", false, "no signing key is configured"},
      {"a FilePath with ..", ListWithFilePath("../escape.bundle"), true,
       "not a safe relative path"},
      {"an absolute FilePath", ListWithFilePath("/tmp/escape.bundle"), true,
       "not a safe relative path"},
      {"not a list", "[1, 2]", true, "not a valid file list"},
  };
  for (const auto& [name, list, key, reason] : cases) {
    SCOPED_TRACE(name);
    UpdateFlow flow;
    if (!list.empty()) flow.ServeSignedList(list);
    if (!key) flow.ForgetSigningKey();
    RunConfirmed(flow);
    ExpectFailureLine(flow, reason);
    EXPECT_EQ(flow.Requests("hero.bundle") + flow.Requests("extra.bundle"), 0);
    // Without a key no list could be verified, so it is not even asked for; with a key it is
    // fetched once and then refused.
    EXPECT_EQ(flow.Requests("res_list.txt"), key ? 1 : 0);
    // The absolute path points here, so a file at this place would mean that an item was written
    // outside the data folder.
    EXPECT_FALSE(fs::exists(fs::path("/tmp/escape.bundle")));
    flow.ExpectInstalledState();
  }
}

TEST(HotUpdateOpTest, AListThatTimesOutFailsTheUpdate) {
  UpdateFlow flow;
  // The handler holds back its answer until Release, so the update has to give up on its own; the
  // status 500 set afterwards comes too late to be the cause.
  flow.Override("res_list.txt", [&flow](const std::string&, httplib::Response& response) {
    flow.WaitAtGate();
    response.status = 500;
  });
  RunConfirmed(flow);
  flow.Release();
  ExpectFailureLine(flow, "res_list.txt could not be fetched");
  flow.ExpectInstalledState();
}

TEST(HotUpdateOpTest, ADownloadThatStallsFailsTheUpdate) {
  UpdateFlow flow;
  // One second of silence is four of the quarter-second frames below. The loop allows forty, so an
  // update that does not notice the stall ends the loop incomplete.
  Framework::DownloadManager::SetStallTimeout(std::chrono::seconds(1));
  flow.Override("hero.bundle", [&flow](const std::string& hosted, httplib::Response& response) {
    // The full size is announced but only half is sent, which makes the transfer look alive and
    // unfinished, not short.
    response.set_content_provider(
        hosted.size(), "application/octet-stream",
        [&flow, hosted](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          // A non-zero offset means the first half is already out. The provider then waits at the
          // gate, and returning false ends the transfer once the test releases it.
          if (offset > 0) {
            flow.WaitAtGate();
            return false;
          }
          sink.write(hosted.data(), hosted.size() / 2);
          return true;
        });
  });
  flow.Answer(kHotUpdate);
  flow.Start();
  ASSERT_TRUE(flow.RunUntilDialog());
  flow.ConfirmDialog();
  // Frames pass without waiting for the held transfer: the stall is counted in frame time.
  for (int frame = 0; frame < 40 && !flow.Checker().Completed(); ++frame) flow.Frame(0.25);
  flow.Release();
  EXPECT_TRUE(flow.Checker().Completed());
  ExpectFailureLine(flow, "a download failed");
  flow.ExpectInstalledState();
}

TEST(HotUpdateOpTest, AFullDiskDuringTheDownloadsFailsTheUpdate) {
  UpdateFlow flow;
  flow.Answer(kHotUpdate);
  flow.Start();
  ASSERT_TRUE(flow.RunUntilDialog());
  {
    // Starts only after the dialog, when the list has been fetched, so the limit strikes the
    // bundles. The block ends it before the checks, which then run under the normal limit.
    FileSizeLimit full;
    flow.ConfirmDialog();
    ASSERT_TRUE(flow.RunUntilComplete());
  }
  ExpectFailureLine(flow, "a download failed");
  flow.ExpectInstalledState();
}

// Sizes are rounded down: 1023 + 1 bytes give 1K, 1048575 still gives 1023K, and 3 * 1048576 - 1
// gives 2M. Twice 0x7fffffff gives 4095M, so the sum does not wrap at 32 bits, and twice INT64_MAX
// stays at INT64_MAX, which is 8796093022207M.
TEST(HotUpdateOpTest, TheSizeTextCountsKilobytesUpToOneMegabyteLessOneByte) {
  const struct {
    std::vector<std::int64_t> lengths;
    const char* text;
  } cases[] = {
      {{}, "0K"},
      {{500}, "0K"},
      {{1023, 1}, "1K"},
      {{1048575}, "1023K"},
      {{1048576}, "1M"},
      {{1048575, 1}, "1M"},
      {{3 * 1048576 - 1}, "2M"},
      {{0x7fffffffLL, 0x7fffffffLL}, "4095M"},
      {{INT64_MAX, INT64_MAX}, "8796093022207M"},
  };
  for (const auto& [lengths, text] : cases) {
    std::vector<DownloadArgs> files;
    // Only the length counts for the text; the address and the path are fillers.
    for (std::int64_t length : lengths) files.push_back({"http://x/f", "/data/f", length, {}});
    EXPECT_EQ(HotUpdateOp::DownLoadFileLength(files), text) << text;
  }
}

// The installed list (1.0.0, code 7), signed with the key, as a host serving an old version
// would.
std::string InstalledList() {
  return ReadFile(UpdateFlow::HostRes() / "../../installed/res/res_list.txt");
}

// Each answer changes one half of the version and leaves the other at the 1.1.0 or 8 of the hosted
// list, so name and code are each shown to be compared.
TEST(HotUpdateOpTest, AListOfAnotherVersionThanTheAnswerIsRefusedAndNoVersionIsTaken) {
  const struct {
    const char* answer;
    const char* reason;
  } cases[] = {
      {R"({"update_type": 1, "version_name": "9.9.9"})",
       "belongs to version 1.1.0.8, not to the version answer's 9.9.9.8"},
      {R"({"update_type": 1, "version_code": 9})",
       "belongs to version 1.1.0.8, not to the version answer's 1.1.0.9"},
  };
  for (const auto& [answer, reason] : cases) {
    SCOPED_TRACE(answer);
    UpdateFlow flow;
    flow.Answer(answer);
    flow.Start();
    // No dialog is confirmed here, so the refusal has to come before the player is asked;
    // otherwise the driver would wait and this would time out.
    ASSERT_TRUE(flow.RunUntilComplete());
    ExpectFailureLine(flow, reason);
    EXPECT_EQ(flow.Requests("hero.bundle"), 0);
    flow.ExpectInstalledState();
  }
}

TEST(HotUpdateOpTest, AGenuineListOlderThanTheInstalledVersionIsRefused) {
  UpdateFlow flow;
  RunConfirmed(flow);
  ASSERT_FALSE(flow.Logged("Hot update failed"));
  flow.Relaunch();
  // The rest of the test only means something if the newer version is really the installed one.
  ASSERT_EQ(AppEntry::VersionConfig()->VersionCode, 8);

  // The host serves the signed 1.0.0 list again, and the answer agrees with it.
  flow.ServeSignedList(InstalledList());
  // The answer names the same version as the list, so the check between those two passes and only
  // the comparison with the installed version can refuse it.
  flow.Answer(R"({"update_type": 1, "version_name": "1.0.0", "version_code": 7})");
  flow.Start();
  ASSERT_TRUE(flow.RunUntilComplete());
  ExpectFailureLine(flow, "belongs to version 1.0.0.7, older than the installed 1.1.0.8");
  // Both stored files must still be those of 1.1.0, so that the refused list has replaced neither.
  EXPECT_EQ(ReadFile(flow.VersionFolder() / "version.txt"),
            R"({"VersionName":"1.1.0","VersionCode":8})");
  EXPECT_EQ(ReadFile(flow.VersionFolder() / "res_list.txt"), UpdateFlow::HostFile("res_list.txt"));
  EXPECT_EQ(AppEntry::VersionConfig()->VersionCode, 8);
  EXPECT_EQ(flow.LoadText("hero/story"), UpdateFlow::kNewStory);
}

TEST(HotUpdateOpTest, ASignedListThatNamesNoVersionIsRefused) {
  UpdateFlow flow;
  // The list is signed again after the two keys are removed, so the refusal comes from the missing
  // version and not from the signature.
  Json list = Json::parse(UpdateFlow::HostFile("res_list.txt"));
  list.erase("VersionName");
  list.erase("VersionCode");
  flow.ServeSignedList(list.dump());
  RunConfirmed(flow);
  ExpectFailureLine(flow, "it names no version");
  EXPECT_EQ(flow.Requests("hero.bundle"), 0);
  flow.ExpectInstalledState();
}

TEST(HotUpdateOpTest, AListLargerThanItsLimitFailsTheUpdateWithAClearLine) {
  UpdateFlow flow;
  flow.Override("res_list.txt", [](const std::string&, httplib::Response& response) {
    // A single byte over the limit. The spaces are no list either, but the expected reason is a
    // failed fetch, which shows that the size is judged before the content.
    response.set_content(std::string(HotUpdateOp::MaxListBytes + 1, ' '), "text/plain");
  });
  RunConfirmed(flow);
  EXPECT_TRUE(flow.Logged("larger than its " + std::to_string(HotUpdateOp::MaxListBytes) +
                          "-byte limit"));
  ExpectFailureLine(flow, "res_list.txt could not be fetched");
  flow.ExpectInstalledState();
}

// Serves hero.bundle a byte at a time: each pass of the gate lets one more byte out. The
// server's handlers share the gate and the count, so they may outlive this object.
class Trickle {
 public:
  explicit Trickle(UpdateFlow& flow) {
    flow.Override("hero.bundle", [shared = mShared](const std::string& hosted,
                                                    httplib::Response& response) {
      response.set_content_provider(
          hosted.size(), "application/octet-stream",
          [shared, hosted](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (!shared->gate.Pass()) return false;
            // The offset is the number of bytes already sent, so this is the next byte of the
            // file.
            sink.write(hosted.data() + offset, 1);
            ++shared->sent;
            return true;
          });
    });
  }
  // Lets go of a handler still waiting at the gate. The tests declare the trickle after the flow,
  // so this runs before the flow is destroyed.
  ~Trickle() { mShared->gate.OpenForGood(); }
  Trickle(const Trickle&) = delete;
  Trickle& operator=(const Trickle&) = delete;

  int Sent() const { return mShared->sent; }

  // Frames of a quarter second, one byte let through and received before each, until the
  // driver hands over or `frames` have passed. Frames of no time run while the bytes travel, so
  // that only the trickle is measured; the other downloads finish in them first.
  void Step(UpdateFlow& flow, int frames) {
    for (int frame = 0; frame < frames && !flow.Checker().Completed(); ++frame) {
      // Read before the gate opens; read afterwards, it might already include the new byte, and
      // the loop would wait for one that was not let through.
      const int sent = mShared->sent + 1;
      mShared->gate.Open();
      // Real time, as a way out if the byte does not arrive; the frames of this loop add nothing
      // to the update's own clock.
      const auto patience = std::chrono::steady_clock::now() + Engine::Testing::kPatience;
      while (!Arrived(sent) && std::chrono::steady_clock::now() < patience) flow.Frame(0);
      // The only frame that moves time on: four of them make one second in which four bytes have
      // come in.
      flow.Frame(0.25);
    }
  }

 private:
  // True once hero.bundle's transfer has received `bytes` and no other download runs, or once
  // that transfer has ended.
  bool Arrived(int bytes) {
    const Framework::AsyncOpPipeline& pipeline = Framework::DownloadManager::Pipeline();
    const double size = static_cast<double>(UpdateFlow::HostFile("hero.bundle").size());
    bool heroRuns = false;
    bool heroArrived = false;
    for (std::int32_t i = 0; i < pipeline.ChannelCount(); ++i) {
      // Null for a channel that has no download in progress; such channels are passed over.
      auto task = std::dynamic_pointer_cast<Framework::DownloadTask>(
          pipeline.Channel(i).ExecutingOp().OpRef().Op());
      if (!task) continue;
      // Any other bundle still on its way means "not yet", because time must not advance while it
      // is loading.
      if (!task->LocalPath().ends_with("/hero.bundle")) return false;
      heroRuns = task->Executing();
      // Progress is a fraction of the file, so it is turned back into bytes; the half absorbs
      // rounding. With two bytes received, 2.5 does not reach 3, while three that come out as
      // 2.9999 still count.
      heroArrived = task->Progress() * size + 0.5 >= bytes;
    }
    // Remembers that the transfer has run at some time. Without this, a transfer that has not
    // begun would look the same as one that has ended.
    mHeroSeen = mHeroSeen || heroRuns;
    return heroArrived || (mHeroSeen && !heroRuns);
  }

  // Held jointly by the test and the server's handlers. The count is atomic because a handler
  // raises it while the test reads it.
  struct Shared {
    Engine::Testing::Gate gate;
    std::atomic<int> sent{0};
  };
  std::shared_ptr<Shared> mShared = std::make_shared<Shared>();
  bool mHeroSeen = false;
};

// A byte arrives every quarter second, so there are never two seconds of silence and a watch for
// silence alone would let this go on; it is the rate, about four bytes per second, that has to
// fail it.
TEST(HotUpdateOpTest, ADownloadThatTricklesBelowTheMinimumRateFailsTheUpdate) {
  UpdateFlow flow;
  Framework::DownloadManager::SetStallTimeout(std::chrono::seconds(2));
  Trickle trickle(flow);
  flow.Answer(kHotUpdate);
  flow.Start();
  ASSERT_TRUE(flow.RunUntilDialog());
  flow.ConfirmDialog();
  trickle.Step(flow, 40);
  ASSERT_TRUE(flow.Checker().Completed());
  // Shows that bytes did get through, so the failure is not that of a transfer that never began.
  EXPECT_GT(trickle.Sent(), 0);
  EXPECT_TRUE(flow.Logged("below the minimum rate of 1024 bytes per second"));
  ExpectFailureLine(flow, "a download failed");
  flow.ExpectInstalledState();
}

TEST(HotUpdateOpTest, AnUpdatePastItsDeadlineFailsAndTheWaitForThePlayerDoesNotCount) {
  UpdateFlow flow;
  Framework::BuildSettings settings = Framework::BuildSettings::Current();
  settings.UpdateDeadlineSeconds = 3;
  // A minimum of zero keeps the rate rule out of this test, so the slow transfer can only be ended
  // by the deadline.
  settings.DownloadMinimumBytesPerSecond = 0;
  Framework::BuildSettings::SetCurrent(settings);
  Trickle trickle(flow);
  flow.Answer(kHotUpdate);
  flow.Start();
  ASSERT_TRUE(flow.RunUntilDialog());
  // More than three times the deadline passes here; if waiting for the player counted, the update
  // would already have failed by the check below.
  for (int frame = 0; frame < 40; ++frame) flow.Frame(0.25);  // ten seconds in the dialog
  flow.ConfirmDialog();
  // Eight frames of 0.25 seconds stay under the three seconds allowed, so the update must still be
  // running; the further frames below take it past them.
  trickle.Step(flow, 8);  // two seconds of trickling
  EXPECT_FALSE(flow.Checker().Completed());

  trickle.Step(flow, 40);
  ASSERT_TRUE(flow.Checker().Completed());
  ExpectFailureLine(flow, "the update took longer than its deadline of 3 seconds");
  flow.ExpectInstalledState();
}

}  // namespace
