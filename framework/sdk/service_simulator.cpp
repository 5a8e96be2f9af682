#include "framework/sdk/service_simulator.h"

#include <algorithm>
#include <future>
#include <stdexcept>
#include <utility>

#include "engine/core/console.h"
#include "engine/core/exception_text.h"
#include "engine/core/worker_pool.h"
#include "engine/loop/runtime.h"
#include "framework/sdk/sdk_clock.h"
#include "framework/sdk/simulated_iron_source_client.h"
#include "framework/sdk/simulated_local_notification_client.h"
#include "framework/sdk/simulated_reporting_clients.h"

namespace Framework::Sdk {

namespace {

using Json = nlohmann::json;

class SectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void ExpectKeys(const Json& node, std::string_view where,
                std::initializer_list<std::string_view> keys) {
  if (!node.is_object()) throw SectionError(std::string(where) + ": expected an object");
  for (const auto& [key, value] : node.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      throw SectionError(std::string(where) + "/" + key + ": unknown key");
    }
  }
}

int Frames(const Json& node, const char* key, int fallback) {
  auto found = node.find(key);
  if (found == node.end()) return fallback;
  if (!found->is_number_integer() || found->get<std::int64_t>() < 1 ||
      found->get<std::int64_t>() > 1000000) {
    throw SectionError(std::string("ads/") + key + ": expected a whole number of frames from 1");
  }
  return found->get<int>();
}

ServiceProfile::ShowEnding Ending(const Json& node) {
  if (node == "reward") return ServiceProfile::ShowEnding::Reward;
  if (node == "close") return ServiceProfile::ShowEnding::Close;
  if (node == "fail") return ServiceProfile::ShowEnding::Fail;
  throw SectionError("ads/shows: expected \"reward\", \"close\" or \"fail\", not " + node.dump());
}

void ReadAds(const Json& ads, ServiceProfile& profile) {
  ExpectKeys(ads, "ads", {"fill", "fillAfterFrames", "closeAfterFrames", "shows"});
  if (auto fill = ads.find("fill"); fill != ads.end()) {
    if (!fill->is_boolean()) throw SectionError("ads/fill: expected true or false");
    profile.fill = fill->get<bool>();
  }
  profile.fillAfterFrames = Frames(ads, "fillAfterFrames", profile.fillAfterFrames);
  profile.closeAfterFrames = Frames(ads, "closeAfterFrames", profile.closeAfterFrames);
  if (auto shows = ads.find("shows"); shows != ads.end()) {
    if (!shows->is_array() || shows->empty()) {
      throw SectionError("ads/shows: expected a non-empty array");
    }
    profile.shows.clear();
    for (const Json& show : *shows) profile.shows.push_back(Ending(show));
  }
}

}  // namespace

std::optional<ServiceProfile> ServiceProfile::Parse(std::string_view json, std::string* error) {
  ServiceProfile profile;
  if (json.empty()) return profile;
  try {
    const Json root = Json::parse(json);
    ExpectKeys(root, "services", {"ads", "firebase"});
    if (auto ads = root.find("ads"); ads != root.end()) ReadAds(*ads, profile);
    if (auto firebase = root.find("firebase"); firebase != root.end()) {
      ExpectKeys(*firebase, "firebase", {"dependencies"});
      auto status = firebase->find("dependencies");
      if (status != firebase->end()) {
        if (!status->is_string()) throw SectionError("firebase/dependencies: expected a text");
        profile.firebaseDependencies = status->get<std::string>();
      }
    }
  } catch (const std::exception& problem) {
    if (error) *error = std::string("services: ") + problem.what();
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
  std::shared_ptr<ServiceSimulator> simulator(new ServiceSimulator(runtime, std::move(profile)));
  simulator->Install();
  return simulator;
}

void ServiceSimulator::Install() {
  std::weak_ptr<ServiceSimulator> self = weak_from_this();
  mIronSource = std::make_shared<SimulatedIronSourceClient>(self);
  mReporting = std::make_shared<SimulatedReportingClients>(self);
  mNotifications = std::make_shared<SimulatedLocalNotificationClient>(self);
  mReplaced = SdkServices::Install({mIronSource, mReporting, mReporting, mReporting, mReporting,
                                    mReporting, mNotifications, mReporting});
  mReplacedClock = SdkClock::SetSource([self] {
    auto simulator = self.lock();
    return simulator ? simulator->Now() : std::chrono::system_clock::now();
  });
  mHook = mRuntime.AddHook(Engine::FramePhase::AfterDrain, "service simulator",
                           [this] { Tick(mRuntime.GetTime().UnscaledDeltaTime()); });
}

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
    auto notDue = std::stable_partition(mPending.begin(), mPending.end(),
                                        [&](const Pending& p) { return p.dueFrame <= mFrame; });
    due.assign(std::make_move_iterator(mPending.begin()), std::make_move_iterator(notDue));
    mPending.erase(mPending.begin(), notDue);
  }
  mNotifications->DeliverDue();
  if (!due.empty()) DeliverOnThread(std::move(due));
}

// One job for the frame's events, in the order they were scheduled; the frame waits for it.
void ServiceSimulator::DeliverOnThread(std::vector<Pending> due) {
  std::promise<void> done;
  std::future<void> delivered = done.get_future();
  mThread->Submit([this, &due, &done] {
    for (Pending& pending : due) {
      mRecord.Add(std::move(pending.event));
      if (!pending.deliver) continue;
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
