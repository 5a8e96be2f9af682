// Answers come from three places, in this order: the profile's script for the class and method,
// the built-in Android classes (package manager, environment, files), and the default null.
// Scripted callbacks wait in mPending with the frame they are due in; BeginFrame takes the due
// ones in (frame, scheduling) order and delivers them, or hands them to the simulated Java
// thread. One lock guards the mutable state and is never held while native code runs.

#include "engine/platform/detail/simulator_core.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/platform/android_java_exception.h"
#include "engine/platform/detail/simulated_java_object.h"

namespace Engine {

namespace {

constexpr const char* kBuild = "android.os.Build";
constexpr const char* kEnvironment = "android.os.Environment";
constexpr const char* kPackageManager = "android.content.pm.PackageManager";
constexpr const char* kPackageInfo = "android.content.pm.PackageInfo";
constexpr const char* kFile = "java.io.File";

// Purely textual, without touching the disk: "/sdcard/a/../x" becomes "/sdcard/x", and links are
// not resolved. Paths are stored and looked up through this function, so two spellings of one path
// match.
std::string Normalised(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().generic_string();
}

}  // namespace

// The reachability is read from mProfile because the parameter has already been moved from;
// mProfile must therefore be initialised first.
SimulatorCore::SimulatorCore(DeviceProfile profile)
    : mProfile(std::move(profile)), mReachability(mProfile.facts.internetReachability) {
  for (const std::string& file : mProfile.files) mFiles.insert(Normalised(file));
  // Without an Android side only the files are loaded. The class table stays empty, so HasClass
  // answers false, and calls stop at RequireAndroid before they reach the script tables.
  if (!Available()) return;
  mClasses = {mProfile.activityClass, kBuild, kEnvironment, kPackageManager, kPackageInfo, kFile};
  mClasses.insert(mProfile.classes.begin(), mProfile.classes.end());
  mStatics[kBuild]["MODEL"] = mProfile.facts.deviceModel;
  mStatics[kEnvironment]["MEDIA_MOUNTED"] = "mounted";
  // Applied after the built-in statics, so a profile can replace a value such as MODEL. Naming a
  // class here also makes it known.
  for (const auto& [className, fields] : mProfile.statics) {
    mClasses.insert(className);
    for (const auto& [field, value] : fields) mStatics[className][field] = value;
  }
  for (std::size_t i = 0; i < mProfile.methods.size(); ++i) {
    const MethodScript& script = mProfile.methods[i];
    mClasses.insert(script.className);
    for (const JavaAnswer& answer : script.answers) {
      // A class that appears only as an answer must be known too, or the first call on the
      // returned object would fail in RequireClass.
      if (answer.kind == JavaAnswer::Kind::Object) mClasses.insert(answer.className);
    }
    // Stores a position in mProfile.methods, which also indexes mScriptCalls. The vector must not
    // be reordered or resized after construction.
    mScriptIndex[{script.className, script.method}] = i;
  }
  mScriptCalls.assign(mProfile.methods.size(), 0);
}

bool SimulatorCore::Available() const {
  return mProfile.facts.platform == RuntimePlatform::Android;
}

// Asking about a class is the gentle path: it is recorded like a call, but an unknown class or a
// device without Android gives false instead of an exception.
bool SimulatorCore::HasClass(std::string_view className) {
  std::lock_guard lock(mMutex);
  Record(AndroidCall::Kind::FindClass, std::string(className), "", {});
  return mClasses.contains(className);
}

// Created on first use because NewObject needs shared_from_this, which does not work inside the
// constructor. Later calls return the same object, so fields set on the activity persist.
std::shared_ptr<AndroidJavaObject> SimulatorCore::CurrentActivity() {
  std::lock_guard lock(mMutex);
  RequireAndroid();
  if (!mActivity) mActivity = NewObject(mProfile.activityClass, {});
  return mActivity;
}

Value SimulatorCore::CallStatic(std::string_view className, std::string_view method,
                                const std::vector<Value>& args) {
  // The null object marks a static call; Builtin uses it to tell static methods from instance
  // methods.
  return Dispatch(AndroidCall::Kind::CallStatic, std::string(className), method, args, nullptr);
}

Value SimulatorCore::CallObject(SimulatedJavaObject& object, std::string_view method,
                                const std::vector<Value>& args) {
  return Dispatch(AndroidCall::Kind::Call, object.ClassName(), method, args, &object);
}

// The access is recorded before the checks, so a failing one shows up in the log as well. An
// unknown class throws, while an unset field of a known class reads as null.
Value SimulatorCore::GetStatic(std::string_view className, std::string_view field) {
  std::lock_guard lock(mMutex);
  Record(AndroidCall::Kind::GetStatic, std::string(className), field, {});
  RequireAndroid();
  RequireClass(std::string(className));
  auto statics = mStatics.find(className);
  if (statics == mStatics.end()) return {};
  auto value = statics->second.find(field);
  return value == statics->second.end() ? Value() : value->second;
}

void SimulatorCore::SetStatic(std::string_view className, std::string_view field, Value value) {
  std::lock_guard lock(mMutex);
  // The log takes a copy here, which must happen before the value is moved into the table below. A
  // field that did not exist is created.
  Record(AndroidCall::Kind::SetStatic, std::string(className), field, {value});
  RequireAndroid();
  RequireClass(std::string(className));
  mStatics[std::string(className)][std::string(field)] = std::move(value);
}

// Needs no Android or class check, since objects are made only after those checks have passed. The
// object's fields are guarded by the core's lock, not by one of their own.
Value SimulatorCore::GetField(SimulatedJavaObject& object, std::string_view field) {
  std::lock_guard lock(mMutex);
  Record(AndroidCall::Kind::GetField, object.ClassName(), field, {});
  auto value = object.fields.find(field);
  return value == object.fields.end() ? Value() : value->second;
}

void SimulatorCore::SetField(SimulatedJavaObject& object, std::string_view field, Value value) {
  std::lock_guard lock(mMutex);
  Record(AndroidCall::Kind::SetField, object.ClassName(), field, {value});
  object.fields[std::string(field)] = std::move(value);
}

// Keeps one receiver per object name: a second registration replaces the first, and an empty
// receiver removes the entry.
void SimulatorCore::SetMessageReceiver(std::string objectName, MessageReceiver receiver) {
  std::lock_guard lock(mMutex);
  if (receiver) {
    mReceivers[std::move(objectName)] = std::move(receiver);
  } else {
    mReceivers.erase(objectName);
  }
}

// Holds the lock from recording to scheduling, so the answer counter and the callbacks of one call
// stay together. Record, Builtin, Materialise, Schedule and NewObject rely on the caller's lock
// and do not take it themselves.
Value SimulatorCore::Dispatch(AndroidCall::Kind kind, const std::string& className,
                              std::string_view method, const std::vector<Value>& args,
                              SimulatedJavaObject* self) {
  std::lock_guard lock(mMutex);
  Record(kind, className, method, args);
  RequireAndroid();
  RequireClass(className);
  auto found = mScriptIndex.find({className, std::string(method)});
  if (found == mScriptIndex.end()) return Builtin(className, method, args, self).value_or(Value());
  const MethodScript& script = mProfile.methods[found->second];
  std::optional<Value> answer;
  if (!script.answers.empty()) {
    std::size_t& calls = mScriptCalls[found->second];
    // With the answers [false, true], the counter values 0, 1 and 2 select the indices 0, 1 and 1,
    // giving false, true, true.
    const JavaAnswer& scripted = script.answers[std::min(calls, script.answers.size() - 1)];
    // Counted before the throw below, so a scripted exception uses up its turn and the next call
    // moves on to the following answer.
    ++calls;
    if (scripted.kind == JavaAnswer::Kind::Throw) throw AndroidJavaException(scripted.error);
    answer = Materialise(scripted);
  }
  // Reached without an answer when the script lists only callbacks, so a built-in method can gain
  // callbacks and keep its normal result. A scripted null does count as an answer and is not
  // replaced.
  if (!answer) answer = Builtin(className, method, args, self);
  Schedule(script, args);
  return answer.value_or(Value());
}

// The Android classes that every device has, as far as the shell reads them.
std::optional<Value> SimulatorCore::Builtin(const std::string& className, std::string_view method,
                                            const std::vector<Value>& args,
                                            SimulatedJavaObject* self) {
  const AppFacts& app = mProfile.facts.app;
  if (className == mProfile.activityClass && self != nullptr) {
    if (method == "getPackageName") return Value(app.identifier);
    if (method == "getPackageManager") return Value(NewObject(kPackageManager, {}));
  } else if (className == kPackageManager && method == "getPackageInfo") {
    // A missing or non-string argument is treated as an empty name and goes through the same
    // comparison as other names.
    std::string name = args.empty() || args[0].GetKind() != Value::Kind::String
                           ? std::string()
                           : args[0].AsString();
    if (name != app.identifier) {
      throw AndroidJavaException("android.content.pm.PackageManager$NameNotFoundException: " +
                                 name);
    }
    return Value(NewObject(kPackageInfo, {{"packageName", Value(app.identifier)},
                                          {"versionName", Value(app.version)},
                                          {"versionCode", Value(app.versionCode)}}));
  } else if (className == kEnvironment && self == nullptr) {
    if (method == "getExternalStorageState") return Value(mProfile.storageState);
    if (method == "getExternalStorageDirectory") {
      return Value(NewObject(kFile, {{"path", Value(mProfile.storageDirectory)}}));
    }
  } else if (className == kFile && self != nullptr) {
    auto path = self->fields.find("path");
    std::string text = path != self->fields.end() && path->second.GetKind() == Value::Kind::String
                           ? path->second.AsString()
                           : std::string();
    if (method == "getPath" || method == "getAbsolutePath") return Value(text);
    // Looks in mFiles directly, because FileExists would take the lock that Dispatch is already
    // holding.
    if (method == "exists") return Value(mFiles.contains(Normalised(text)));
  }
  // Means "not a built-in method", which differs from a built-in method that answers null.
  return std::nullopt;
}

// Builds a new object for each call, even when the last answer repeats. Setting a field on one
// returned object changes neither the script nor the next object.
Value SimulatorCore::Materialise(const JavaAnswer& answer) {
  if (answer.kind == JavaAnswer::Kind::Object) {
    return Value(NewObject(answer.className, answer.fields));
  }
  return answer.value;
}

// Turns relative delays into absolute frames. For a call in frame 10 with delays 1 and 2, the
// steps fall due in frames 11 and 13.
void SimulatorCore::Schedule(const MethodScript& script, const std::vector<Value>& args) {
  int due = mFrame;
  for (std::size_t i = 0; i < script.callbacks.size(); ++i) {
    const CallbackStep& step = script.callbacks[i];
    // Only the first step is raised to at least one frame; a later delay of 0 shares the frame of
    // the step before it. The sum is updated before a step can be skipped, so a missing proxy does
    // not shift the steps after it.
    due += i == 0 ? std::max(step.afterFrames, 1) : step.afterFrames;
    std::shared_ptr<AndroidJavaProxy> proxy;
    if (step.messageObject.empty()) {
      // The proxy is chosen now, not at delivery, so a listener passed in a later call does not
      // take over this callback.
      proxy = ResolveProxy(step, args);
      if (!proxy) {
        Console::LogWarning("device simulator: no proxy for callback " + step.method + " of " +
                            script.className + "." + script.method + "; skipped");
        // Drops the whole step, including any file it would have added.
        continue;
      }
    }
    mPending.push_back(Pending{due, mNextOrder++, step, std::move(proxy)});
  }
}

std::shared_ptr<AndroidJavaProxy> SimulatorCore::ResolveProxy(
    const CallbackStep& step, const std::vector<Value>& args) const {
  if (step.proxyArgument) {
    auto index = static_cast<std::size_t>(*step.proxyArgument);
    // An index past the end of the arguments gives null, which Schedule reports and skips.
    return index < args.size() ? args[index].AsObjectOf<AndroidJavaProxy>() : nullptr;
  }
  // Dispatch records the arguments before it schedules, so a proxy passed in this very call is
  // already the latest of its interface.
  auto latest = mLatestProxies.find(step.proxyInterface);
  return latest == mLatestProxies.end() ? nullptr : latest->second;
}

// Also the place where proxies are learnt: values written to fields and statics pass through here
// as well as call arguments. The table keeps them alive, and ClearCalls does not empty it.
void SimulatorCore::Record(AndroidCall::Kind kind, std::string className, std::string_view member,
                           std::vector<Value> args) {
  for (const Value& arg : args) {
    if (auto proxy = arg.AsObjectOf<AndroidJavaProxy>()) {
      mLatestProxies[proxy->InterfaceName()] = proxy;
    }
  }
  mCalls.push_back(AndroidCall{kind, std::move(className), std::string(member), std::move(args)});
}

void SimulatorCore::RequireAndroid() const {
  if (!Available()) {
    throw AndroidJavaException("no Android side on platform " +
                               std::string(RuntimePlatformName(mProfile.facts.platform)));
  }
}

void SimulatorCore::RequireClass(const std::string& className) const {
  if (!mClasses.contains(className)) {
    throw AndroidJavaException("java.lang.ClassNotFoundException: " + className);
  }
}

std::shared_ptr<SimulatedJavaObject> SimulatorCore::NewObject(std::string className,
                                                              std::map<std::string, Value> fields) {
  return std::make_shared<SimulatedJavaObject>(shared_from_this(), std::move(className),
                                               std::move(fields));
}

// Due steps are moved out under the lock and delivered after it is released, since a callback may
// call back into the bridge. Whatever such a call schedules is due in the next frame at the
// earliest and is not added to the batch being delivered.
void SimulatorCore::BeginFrame() {
  std::vector<Pending> due;
  {
    std::lock_guard lock(mMutex);
    ++mFrame;
    // The stable form keeps the waiting steps in the order they were scheduled.
    auto notDue = std::stable_partition(mPending.begin(), mPending.end(),
                                        [this](const Pending& p) { return p.dueFrame <= mFrame; });
    due.assign(std::make_move_iterator(mPending.begin()), std::make_move_iterator(notDue));
    mPending.erase(mPending.begin(), notDue);
  }
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.dueFrame != b.dueFrame ? a.dueFrame < b.dueFrame : a.order < b.order;
  });
  for (Pending& pending : due) {
    if (pending.step.otherThread) {
      HandToOtherThread(std::move(pending));
    } else {
      Deliver(pending);
    }
  }
}

void SimulatorCore::HandToOtherThread(Pending pending) {
  std::unique_lock lock(mMutex);
  WorkerPool* thread = mOtherThread;
  // Released before delivery, because Deliver takes this lock itself.
  lock.unlock();
  // Without a thread, as after the simulator has detached its pool, the step runs on the calling
  // thread and is not counted as in flight.
  if (thread == nullptr) {
    Deliver(pending);
    return;
  }
  {
    std::lock_guard idle(mIdleMutex);
    // Counted before the submit; otherwise WaitUntilIdle could see zero while a step was already
    // on its way.
    ++mInFlight;
  }
  // The task owns a reference to the core, so the core outlives the steps still queued.
  thread->Submit([self = shared_from_this(), pending = std::move(pending)] {
    self->Deliver(pending);
    std::lock_guard idle(self->mIdleMutex);
    --self->mInFlight;
    self->mIdle.notify_all();
  });
}

void SimulatorCore::Deliver(const Pending& pending) {
  const CallbackStep& step = pending.step;
  // The file appears before the callback runs, so a listener told that a download has finished
  // finds it.
  if (!step.addFile.empty()) AddFile(step.addFile);
  if (pending.proxy) {
    // An exception from the listener is logged here and goes no further, so the other steps due in
    // the same frame are still delivered.
    try {
      pending.proxy->Invoke(step.method, step.args);
    } catch (const std::exception& e) {
      Console::LogError("device simulator: " + pending.proxy->InterfaceName() + "." + step.method +
                        " threw: " + e.what());
    }
    return;
  }
  MessageReceiver receiver;
  {
    std::lock_guard lock(mMutex);
    auto found = mReceivers.find(step.messageObject);
    // The receiver is looked up at delivery, unlike a proxy, so one registered after the call
    // still gets the message. It is copied so that it can run without the lock and may replace or
    // remove itself.
    if (found != mReceivers.end()) receiver = found->second;
  }
  if (!receiver) {
    Console::LogWarning("device simulator: message " + step.method + " to '" + step.messageObject +
                        "' dropped: no receiver");
    return;
  }
  try {
    receiver(step.method, step.argument);
  } catch (const std::exception& e) {
    Console::LogError("device simulator: message " + step.method + " to '" + step.messageObject +
                      "' threw: " + e.what());
  }
}

NetworkReachability SimulatorCore::Reachability() const {
  std::lock_guard lock(mMutex);
  return mReachability;
}

void SimulatorCore::SetReachability(NetworkReachability reachability) {
  std::lock_guard lock(mMutex);
  mReachability = reachability;
}

bool SimulatorCore::FileExists(const std::string& path) const {
  std::lock_guard lock(mMutex);
  return mFiles.contains(Normalised(path));
}

void SimulatorCore::AddFile(const std::string& path) {
  std::lock_guard lock(mMutex);
  mFiles.insert(Normalised(path));
}

int SimulatorCore::SleepTimeout() const {
  std::lock_guard lock(mMutex);
  return mSleepTimeout;
}

void SimulatorCore::SetSleepTimeout(int seconds) {
  std::lock_guard lock(mMutex);
  mSleepTimeout = seconds;
}

int SimulatorCore::Frame() const {
  std::lock_guard lock(mMutex);
  return mFrame;
}

// The pointer is borrowed. Its owner must pass null here before the pool ends.
void SimulatorCore::SetOtherThread(WorkerPool* thread) {
  std::lock_guard lock(mMutex);
  mOtherThread = thread;
}

// Counts only steps already handed to the other thread. Steps still waiting for their frame do not
// hold it up, so begin the frames first and wait afterwards.
bool SimulatorCore::WaitUntilIdle(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mIdleMutex);
  return mIdle.wait_for(lock, timeout, [this] { return mInFlight == 0; });
}

std::vector<AndroidCall> SimulatorCore::Calls() const {
  std::lock_guard lock(mMutex);
  return mCalls;
}

// Clears the log alone: the script counters keep their place, so the next call does not start
// again at the first answer.
void SimulatorCore::ClearCalls() {
  std::lock_guard lock(mMutex);
  mCalls.clear();
}

}  // namespace Engine
