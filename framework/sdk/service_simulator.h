#pragma once
// The outside services of a simulated device, played from the "services" section of its device
// profile. While it exists its clients are the installed ones (SdkServices) and its clock is the
// agents' clock (SdkClock): the clock starts at the system time and runs with the frames' real
// durations, so notifications fall due as the frames go by. Each frame, before the rest of the
// frame, it delivers the service events that are due from its own thread, as the real client
// libraries do, and waits until that thread is done, so the same frames see the same events.
//
//   "services": {
//     "ads": { "fill": true, "fillAfterFrames": 30, "closeAfterFrames": 60,
//              "shows": ["reward", "close", "fail"] },
//     "firebase": { "dependencies": "Available" }
//   }
//
// "fill": whether the network has ads, ready "fillAfterFrames" after they are asked for (and
// after each show); "shows": how each show ends, one per show and the last repeating ("reward":
// watched to the end, "close": closed early, "fail": fails to show); a shown ad closes
// "closeAfterFrames" after it opened. "firebase.dependencies": the status of the dependency
// check. Every key is optional; unknown keys are refused. The conversion reports (ByteDance and
// GDT) are recorded under the service "ConversionReports".

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/frame_hooks.h"
#include "framework/sdk/sdk_call_record.h"
#include "framework/sdk/sdk_services.h"

namespace Engine {
class Runtime;
class WorkerPool;
}  // namespace Engine

namespace Framework::Sdk {

class SimulatedIronSourceClient;
class SimulatedLocalNotificationClient;
class SimulatedReportingClients;

struct ServiceProfile {
  enum class ShowEnding : std::uint8_t { Reward, Close, Fail };

  bool fill = true;
  int fillAfterFrames = 30;
  int closeAfterFrames = 60;
  std::vector<ShowEnding> shows{ShowEnding::Reward};
  std::string firebaseDependencies = "Available";

  // Null on a malformed section, with the problem in *error: "<source>: /services/...: ...",
  // `source` being the profile that holds the section.
  static std::optional<ServiceProfile> Parse(std::string_view json, std::string_view source,
                                             std::string* error);
};

class ServiceSimulator : public std::enable_shared_from_this<ServiceSimulator> {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // Installs the simulator's clients and clock; until it goes, every frame of `runtime` runs it.
  static std::shared_ptr<ServiceSimulator> Create(Engine::Runtime& runtime, ServiceProfile profile);
  // Puts back the clients and clock it replaced.
  ~ServiceSimulator();
  ServiceSimulator(const ServiceSimulator&) = delete;
  ServiceSimulator& operator=(const ServiceSimulator&) = delete;

  const ServiceProfile& Profile() const { return mProfile; }
  SdkCallRecord& Record() { return mRecord; }
  TimePoint Now() const;
  std::int64_t Frame() const;

  void RecordCall(std::string_view service, std::string_view name,
                  nlohmann::json args = nlohmann::json::object());
  // Delivers an event from the simulator's thread `afterFrames` frames from now (at least one):
  // it is recorded, then `deliver` runs there.
  void Schedule(int afterFrames, std::string service, std::string name, nlohmann::json args,
                std::function<void()> deliver);

  // The simulated clients, for tests that drive or read them.
  SimulatedReportingClients& Reporting() { return *mReporting; }
  SimulatedLocalNotificationClient& LocalNotifications() { return *mNotifications; }

  // Delivers what is due now; each frame runs it once.
  void Tick(double unscaledDeltaSeconds);

 private:
  struct Pending {
    std::int64_t dueFrame;
    SdkCall event;
    std::function<void()> deliver;
  };

  ServiceSimulator(Engine::Runtime& runtime, ServiceProfile profile);
  void Install();
  void DeliverOnThread(std::vector<Pending> due);

  ServiceProfile mProfile;
  Engine::Runtime& mRuntime;
  Engine::FrameHooks::HookId mHook = 0;
  SdkCallRecord mRecord;
  std::unique_ptr<Engine::WorkerPool> mThread;
  std::shared_ptr<SimulatedIronSourceClient> mIronSource;
  std::shared_ptr<SimulatedReportingClients> mReporting;
  std::shared_ptr<SimulatedLocalNotificationClient> mNotifications;
  SdkClients mReplaced;
  std::function<TimePoint()> mReplacedClock;

  mutable std::mutex mMutex;  // guards the clock, the frame and the pending events
  TimePoint mNow;
  std::int64_t mFrame = 0;
  std::vector<Pending> mPending;
};

}  // namespace Framework::Sdk
