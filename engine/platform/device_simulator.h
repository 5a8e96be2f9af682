#pragma once
// The platform of these machines: a device, its Android side included, played from a device
// profile. The simulated Java side answers calls as the profile says, records each one, and
// delivers scripted callbacks over the following frames, on the main thread in BeginFrame or
// from its own thread.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/android_call.h"
#include "engine/platform/device_profile.h"
#include "engine/platform/platform.h"

namespace Engine {

class SimulatorCore;
class WorkerPool;

class DeviceSimulator : public Platform {
 public:
  explicit DeviceSimulator(DeviceProfile profile);
  // Delivers what was already handed to the simulator's own thread, then stops it.
  ~DeviceSimulator() override;
  DeviceSimulator(const DeviceSimulator&) = delete;
  DeviceSimulator& operator=(const DeviceSimulator&) = delete;

  const DeviceFacts& Facts() const override;
  NetworkReachability InternetReachability() const override;
  bool FileExists(const std::string& path) const override;
  int SleepTimeout() const override;
  void SetSleepTimeout(int seconds) override;
  AndroidBridge& Android() override;
  void BeginFrame() override;

  // Controls and records for tests.
  void SetInternetReachability(NetworkReachability reachability);
  void AddFile(const std::string& path);
  std::vector<AndroidCall> Calls() const;
  std::vector<AndroidCall> CallsOf(std::string_view member) const;
  void ClearCalls();
  // Frames begun so far.
  int Frame() const;
  // Waits until the simulator's own thread has delivered everything handed to it; false when
  // the time-out passes first.
  bool WaitUntilIdle(std::chrono::milliseconds timeout) const;

 private:
  std::shared_ptr<SimulatorCore> mCore;
  std::unique_ptr<WorkerPool> mJavaThread;
};

}  // namespace Engine
