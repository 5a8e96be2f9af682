#pragma once
// The simulated Java side behind DeviceSimulator. Its own thread's pending deliveries share it,
// so a delivery still running when the simulator goes away finishes safely.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/worker_pool.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/android_call.h"
#include "engine/platform/android_java_proxy.h"
#include "engine/platform/device_profile.h"

namespace Engine {

class SimulatedJavaObject;

class SimulatorCore : public AndroidBridge, public std::enable_shared_from_this<SimulatorCore> {
 public:
  explicit SimulatorCore(DeviceProfile profile);

  bool Available() const override;
  bool HasClass(std::string_view className) override;
  std::shared_ptr<AndroidJavaObject> CurrentActivity() override;
  Value CallStatic(std::string_view className, std::string_view method,
                   const std::vector<Value>& args) override;
  Value GetStatic(std::string_view className, std::string_view field) override;
  void SetStatic(std::string_view className, std::string_view field, Value value) override;
  void SetMessageReceiver(std::string objectName, MessageReceiver receiver) override;

  Value CallObject(SimulatedJavaObject& object, std::string_view method,
                   const std::vector<Value>& args);
  Value GetField(SimulatedJavaObject& object, std::string_view field);
  void SetField(SimulatedJavaObject& object, std::string_view field, Value value);

  const DeviceFacts& Facts() const { return mProfile.facts; }
  NetworkReachability Reachability() const;
  void SetReachability(NetworkReachability reachability);
  bool FileExists(const std::string& path) const;
  void AddFile(const std::string& path);
  int SleepTimeout() const;
  void SetSleepTimeout(int seconds);

  void BeginFrame();
  int Frame() const;
  // Null once the simulator has stopped its thread; steps due then run on the main thread.
  void SetOtherThread(WorkerPool* thread);
  bool WaitUntilIdle(std::chrono::milliseconds timeout) const;

  std::vector<AndroidCall> Calls() const;
  void ClearCalls();

 private:
  struct Pending {
    int dueFrame;
    std::uint64_t order;
    CallbackStep step;
    std::shared_ptr<AndroidJavaProxy> proxy;
  };

  Value Dispatch(AndroidCall::Kind kind, const std::string& className, std::string_view method,
                 const std::vector<Value>& args, SimulatedJavaObject* self);
  std::optional<Value> Builtin(const std::string& className, std::string_view method,
                               const std::vector<Value>& args, SimulatedJavaObject* self);
  Value Materialise(const JavaAnswer& answer);
  void Schedule(const MethodScript& script, const std::vector<Value>& args);
  std::shared_ptr<AndroidJavaProxy> ResolveProxy(const CallbackStep& step,
                                                 const std::vector<Value>& args) const;
  void Record(AndroidCall::Kind kind, std::string className, std::string_view member,
              std::vector<Value> args);
  void RequireAndroid() const;
  void RequireClass(const std::string& className) const;
  std::shared_ptr<SimulatedJavaObject> NewObject(std::string className,
                                                 std::map<std::string, Value> fields);
  void Deliver(const Pending& pending);
  void HandToOtherThread(Pending pending);

  DeviceProfile mProfile;
  std::set<std::string, std::less<>> mClasses;
  std::map<std::pair<std::string, std::string>, std::size_t> mScriptIndex;

  mutable std::mutex mMutex;              // guards everything below
  std::vector<std::size_t> mScriptCalls;  // calls answered so far, per script
  std::set<std::string, std::less<>> mFiles;
  std::map<std::string, std::map<std::string, Value, std::less<>>, std::less<>> mStatics;
  std::map<std::string, MessageReceiver, std::less<>> mReceivers;
  std::map<std::string, std::shared_ptr<AndroidJavaProxy>, std::less<>> mLatestProxies;
  std::vector<AndroidCall> mCalls;
  std::vector<Pending> mPending;
  std::uint64_t mNextOrder = 0;
  int mFrame = 0;
  NetworkReachability mReachability;
  int mSleepTimeout = -2;
  std::shared_ptr<SimulatedJavaObject> mActivity;
  WorkerPool* mOtherThread = nullptr;

  mutable std::mutex mIdleMutex;
  mutable std::condition_variable mIdle;
  int mInFlight = 0;
};

}  // namespace Engine
