/*
 * Turns the "services" section into a ServiceProfile and runs the frame-driven event queue behind
 * the simulated clients. Create puts the clients and the clock in place; from then on the clients
 * log calls with RecordCall and queue their answers with Schedule. Each Tick moves the frame and
 * the clock on, takes out the events that are due, lets the notification client deliver and then
 * runs the events on the single worker thread while the frame waits. The clock, frame number and
 * queue are shared between both threads under mMutex. The destructor undoes the installation.
 */
#include "framework/sdk/service_simulator.h"

#include <algorithm>
#include <future>
#include <utility>

#include "engine/core/console.h"
#include "engine/core/exception_text.h"
#include "engine/core/worker_pool.h"
#include "engine/json/json_read_error.h"
#include "engine/json/json_value.h"
#include "engine/loop/runtime.h"
#include "framework/sdk/sdk_clock.h"
#include "framework/sdk/simulated_iron_source_client.h"
#include "framework/sdk/simulated_local_notification_client.h"
#include "framework/sdk/simulated_reporting_clients.h"

namespace Framework::Sdk {

namespace {

using Engine::JsonObject;
using Engine::JsonValue;

constexpr int kMaxFrames = 1000000;

// The caller passes the value the profile already holds as fallback, so an absent key keeps the
// default.
int Frames(const JsonObject& ads, std::string_view key, int fallback) {
  std::optional<JsonValue> frames = ads.Find(key);
  return frames ? frames->Integer<int>(1, kMaxFrames) : fallback;
}

// A node that is not a string matches none of the names and ends in the same Fail as an unknown
// word.
ServiceProfile::ShowEnding Ending(const JsonValue& node) {
  const std::string ending = node.Json().is_string() ? node.String() : std::string();
  if (ending == "reward") return ServiceProfile::ShowEnding::Reward;
  if (ending == "close") return ServiceProfile::ShowEnding::Close;
  if (ending == "fail") return ServiceProfile::ShowEnding::Fail;
  node.Fail("expected \"reward\", \"close\" or \"fail\", not " + node.Json().dump());
}

void ReadAds(const JsonValue& value, ServiceProfile& profile) {
  JsonObject ads = value.Object({"fill", "fillAfterFrames", "closeAfterFrames", "shows"});
  if (std::optional<JsonValue> fill = ads.Find("fill")) profile.fill = fill->Bool();
  profile.fillAfterFrames = Frames(ads, "fillAfterFrames", profile.fillAfterFrames);
  profile.closeAfterFrames = Frames(ads, "closeAfterFrames", profile.closeAfterFrames);
  if (std::optional<JsonValue> shows = ads.Find("shows")) {
    std::vector<JsonValue> endings = shows->Elements();
    // NextEnding repeats the last entry by indexing with size() - 1, so the list must never be
    // empty.
    if (endings.empty()) shows->Fail("expected a non-empty array");
    // The default ending has to go first: without this, ["close"] would play as reward, then
    // close.
    profile.shows.clear();
    for (const JsonValue& ending : endings) profile.shows.push_back(Ending(ending));
  }
}

}  // namespace

// Empty text gives the default profile. Read errors thrown at any depth below end up in the one
// catch, and the half-filled profile is dropped.
std::optional<ServiceProfile> ServiceProfile::Parse(std::string_view json, std::string_view source,
                                                    std::string* error) {
  ServiceProfile profile;
  if (json.empty()) return profile;
  try {
    const nlohmann::json section = JsonValue::Parse(json, source);
    JsonObject services = JsonValue(section, std::string(source), "/services").Object({"ads", "firebase"});
    if (std::optional<JsonValue> ads = services.Find("ads")) ReadAds(*ads, profile);
    if (std::optional<JsonValue> firebase = services.Find("firebase")) {
      JsonObject status = firebase->Object({"dependencies"});
      if (std::optional<JsonValue> dependencies = status.Find("dependencies")) {
        profile.firebaseDependencies = dependencies->String();
      }
    }
  } catch (const Engine::JsonReadError& problem) {
    if (error) *error = problem.what();
    return std::nullopt;
  }
  return profile;
}

ServiceSimulator::ServiceSimulator(Engine::Runtime& runtime, ServiceProfile profile)
    : mProfile(std::move(profile)),
      mRuntime(runtime),
      mThread(std::make_unique<Engine::WorkerPool>(1)),
      mNow(std::chrono::system_clock::now()) {}

std::shared_ptr<ServiceSimulator> ServiceSimulator::Create(Engine::Runtime& runtime,
                                                           ServiceProfile profile) {
  // Install calls weak_from_this, which is empty until a shared_ptr owns the object, so it cannot
  // be part of the constructor.
  std::shared_ptr<ServiceSimulator> simulator(new ServiceSimulator(runtime, std::move(profile)));
  simulator->Install();
  return simulator;
}

void ServiceSimulator::Install() {
  // The clients and the clock source hold weak pointers; strong ones in the clients would form a
  // cycle with the simulator that owns them, and its destructor would never run.
  std::weak_ptr<ServiceSimulator> self = weak_from_this();
  mIronSource = std::make_shared<SimulatedIronSourceClient>(self);
  mReporting = std::make_shared<SimulatedReportingClients>(self);
  mNotifications = std::make_shared<SimulatedLocalNotificationClient>(self);
  // The order is that of the fields of SdkClients. The one reporting object fills six of the eight
  // places.
  mReplaced = SdkServices::Install({mIronSource, mReporting, mReporting, mReporting, mReporting,
                                    mReporting, mNotifications, mReporting});
  mReplacedClock = SdkClock::SetSource([self] {
    auto simulator = self.lock();
    return simulator ? simulator->Now() : std::chrono::system_clock::now();
  });
  mHook = mRuntime.AddHook(Engine::FramePhase::AfterDrain, "service simulator",
                           [this] { Tick(mRuntime.GetTime().UnscaledDeltaTime()); });
}

// The hook captures a bare this, so it goes first. The worker is ended here explicitly because
// members are destroyed in reverse order of declaration, which would take the clients and the
// mutex away before the thread. Events still pending are dropped.
ServiceSimulator::~ServiceSimulator() {
  mRuntime.RemoveHook(mHook);
  SdkClock::SetSource(std::move(mReplacedClock));
  SdkServices::Install(std::move(mReplaced));
  mThread.reset();
}

ServiceSimulator::TimePoint ServiceSimulator::Now() const {
  std::lock_guard lock(mMutex);
  return mNow;
}

std::int64_t ServiceSimulator::Frame() const {
  std::lock_guard lock(mMutex);
  return mFrame;
}

void ServiceSimulator::RecordCall(std::string_view service, std::string_view name,
                                  nlohmann::json args) {
  mRecord.Add(
      {Frame(), std::string(service), SdkCall::Type::Call, std::string(name), std::move(args)});
}

void ServiceSimulator::Schedule(int afterFrames, std::string service, std::string name,
                                nlohmann::json args, std::function<void()> deliver) {
  std::lock_guard lock(mMutex);
  // At frame 10 a delay of 0 or 1 falls due at frame 11 and a delay of 30 at frame 40. The event
  // is recorded with this due frame, not with the frame of the request.
  const std::int64_t due = mFrame + std::max(afterFrames, 1);
  mPending.push_back(
      {due,
       {due, std::move(service), SdkCall::Type::Event, std::move(name), std::move(args)},
       std::move(deliver)});
}

void ServiceSimulator::Tick(double unscaledDeltaSeconds) {
  std::vector<Pending> due;
  {
    std::lock_guard lock(mMutex);
    ++mFrame;
    mNow += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(unscaledDeltaSeconds));
    // Due events move to the front and both groups keep the order of scheduling. At frame 11, due
    // frames 12, 11, 11 become 11, 11, 12, and notDue points at the 12.
    auto notDue = std::stable_partition(mPending.begin(), mPending.end(),
                                        [&](const Pending& p) { return p.dueFrame <= mFrame; });
    due.assign(std::make_move_iterator(mPending.begin()), std::make_move_iterator(notDue));
    mPending.erase(mPending.begin(), notDue);
  }
  // Must stay outside the locked block: DeliverDue calls Now and Frame, which take the same
  // non-recursive mutex.
  mNotifications->DeliverDue();
  if (!due.empty()) DeliverOnThread(std::move(due));
}

// One job for the frame's events, in the order they were scheduled; the frame waits for it.
void ServiceSimulator::DeliverOnThread(std::vector<Pending> due) {
  std::promise<void> done;
  std::future<void> delivered = done.get_future();
  // The job refers to locals of this function, which is sound only because of the wait at the end.
  mThread->Submit([this, &due, &done] {
    for (Pending& pending : due) {
      mRecord.Add(std::move(pending.event));
      if (!pending.deliver) continue;
      // An exception must not leave the job, or set_value would be skipped and the frame would
      // wait forever. Catching it per event also lets the remaining ones run.
      try {
        pending.deliver();
      } catch (...) {
        Engine::Console::LogError("service simulator: delivering an event failed: " +
                                  Engine::ExceptionText(std::current_exception()));
      }
    }
    done.set_value();
  });
  delivered.wait();
}

}  // namespace Framework::Sdk
