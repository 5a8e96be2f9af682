/*
 * Presents a device profile as a running platform by forwarding queries and controls to a shared
 * SimulatorCore, which holds the state. What it adds is a one-thread pool that plays the Java
 * side, lent to the core as a raw pointer. Scripted callbacks move forward only when BeginFrame is
 * called, so a caller has to keep beginning frames to see them.
 */
#include "engine/platform/device_simulator.h"

#include "engine/core/worker_pool.h"
#include "engine/platform/detail/simulator_core.h"

namespace Engine {

DeviceSimulator::DeviceSimulator(DeviceProfile profile)
    : mCore(std::make_shared<SimulatorCore>(std::move(profile))),
      mJavaThread(std::make_unique<WorkerPool>(1)) {
  mCore->SetOtherThread(mJavaThread.get());
}

DeviceSimulator::~DeviceSimulator() {
  // Detach before destroying the pool, or the core would be left with a pointer to a pool that no
  // longer exists.
  mCore->SetOtherThread(nullptr);
  mJavaThread.reset();
}

const DeviceFacts& DeviceSimulator::Facts() const {
  return mCore->Facts();
}

NetworkReachability DeviceSimulator::InternetReachability() const {
  return mCore->Reachability();
}

bool DeviceSimulator::FileExists(const std::string& path) const {
  return mCore->FileExists(path);
}
int DeviceSimulator::SleepTimeout() const {
  return mCore->SleepTimeout();
}
void DeviceSimulator::SetSleepTimeout(int seconds) {
  mCore->SetSleepTimeout(seconds);
}
AndroidBridge& DeviceSimulator::Android() {
  return *mCore;
}
void DeviceSimulator::BeginFrame() {
  mCore->BeginFrame();
}

void DeviceSimulator::SetInternetReachability(NetworkReachability reachability) {
  mCore->SetReachability(reachability);
}

void DeviceSimulator::AddFile(const std::string& path) {
  mCore->AddFile(path);
}
std::vector<AndroidCall> DeviceSimulator::Calls() const {
  return mCore->Calls();
}

std::vector<AndroidCall> DeviceSimulator::CallsOf(std::string_view member) const {
  std::vector<AndroidCall> calls = mCore->Calls();
  // Erases from a copy, so the core's log keeps its other entries.
  std::erase_if(calls, [member](const AndroidCall& call) { return call.member != member; });
  return calls;
}

void DeviceSimulator::ClearCalls() {
  mCore->ClearCalls();
}
int DeviceSimulator::Frame() const {
  return mCore->Frame();
}

bool DeviceSimulator::WaitUntilIdle(std::chrono::milliseconds timeout) const {
  return mCore->WaitUntilIdle(timeout);
}

}  // namespace Engine
