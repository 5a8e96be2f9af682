/*
 * Drives DeviceSimulator through its AndroidBridge and checks what the caller sees: answers,
 * exceptions, recorded calls and callbacks that arrive on later frames. The fixture builds a phone
 * from one JSON profile and captures console output, while RecordingProxy plays the Java listener
 * and notes method, arguments and thread. A call schedules steps, BeginFrame starts those due, and
 * WaitUntilIdle has to come before reading the results of steps sent to the other thread. The last
 * tests do without the fixture and cover a desktop host, platform installation and conversion of
 * Java answers.
 */
#include "engine/platform/device_simulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/console.h"
#include "engine/platform/android_java_exception.h"
#include "engine/platform/android_java_proxy.h"
#include "engine/platform/java_value.h"

using Engine::AndroidJavaException;
using Engine::DeviceSimulator;
using Engine::Value;

namespace {

// Must equal the addFile path in kPhone, or the check that the file is still absent would prove
// nothing.
constexpr const char* kObbFile =
    "/storage/emulated/0/Android/obb/com.example.idle/main.12.com.example.idle.obb";

// "after" counts frames from the step before it, or from the call for the first step, and defaults
// to 1: StartFetchOBB called on frame 1 has steps due on frames 2, 2 and 4. A "proxy" entry picks
// the listener either by argument index or by interface name.
constexpr const char* kPhone = R"({
  "app": { "packageName": "com.example.idle", "version": "1.0.3", "versionCode": 12,
           "activityClass": "com.example.Main" },
  "storage": { "state": "mounted", "directory": "/storage/emulated/0" },
  "device": { "model": "Pixel 7" },
  "classes": [ "com.example.obb.DownloaderService", "com.example.ads.Sdk" ],
  "methods": [
    { "class": "activity", "method": "CheckStoragePermission", "answers": [false, false, true] },
    { "class": "activity", "method": "joinQQGroup",
      "answer": { "throw": "java.lang.NoSuchMethodError: joinQQGroup" } },
    { "class": "activity", "method": "StartFetchOBB", "callbacks": [
        { "proxy": { "argument": 0 }, "method": "OnDownloadStateChanged", "args": [2] },
        { "after": 0, "proxy": { "argument": 0 }, "method": "OnDownloadProgress",
          "args": [50, 200, 1.5, 3.0] },
        { "after": 2, "proxy": { "argument": 0 }, "method": "OnDownloadStateChanged",
          "args": [5],
          "addFile": "/storage/emulated/0/Android/obb/com.example.idle/main.12.com.example.idle.obb" }
    ] },
    { "class": "activity", "method": "RequestStoragePermission", "callbacks": [
        { "message": { "object": "EntryStagehand",
                       "method": "OnAndroidNativeRequestPermissionCallback", "argument": "1" } }
    ] },
    { "class": "com.example.ads.Sdk", "method": "loadAd", "answer": true, "callbacks": [
        { "thread": "other", "proxy": { "interface": "com.example.ads.Listener" },
          "method": "onAdLoaded", "args": ["home"] },
        { "after": 0, "thread": "other", "proxy": { "interface": "com.example.ads.Listener" },
          "method": "onAdOpened" },
        { "after": 0, "thread": "other", "proxy": { "interface": "com.example.ads.Listener" },
          "method": "onAdClosed" }
    ] }
  ]
})";

// Invoke can run on the simulator's other thread while the test thread reads, so both sides take
// the mutex.
class RecordingProxy : public Engine::AndroidJavaProxy {
 public:
  struct Received {
    std::string method;
    std::vector<Value> args;
    std::thread::id thread;
  };

  using AndroidJavaProxy::AndroidJavaProxy;

  Value Invoke(std::string_view method, const std::vector<Value>& args) override {
    std::lock_guard lock(mMutex);
    // Recorded before the throw below, so that a "fail" call still shows up in Methods.
    mReceived.push_back({std::string(method), args, std::this_thread::get_id()});
    if (method == "fail") throw std::runtime_error("listener broke");
    return {};
  }

  // Hands over what has arrived and leaves the list empty, so a call returns just the deliveries
  // since the last one.
  std::vector<Received> Taken() {
    std::lock_guard lock(mMutex);
    return std::exchange(mReceived, {});
  }

  // Goes through Taken, so it empties the list too.
  std::vector<std::string> Methods() {
    std::vector<std::string> methods;
    for (const Received& received : Taken()) methods.push_back(received.method);
    return methods;
  }

 private:
  std::mutex mMutex;
  std::vector<Received> mReceived;
};

class DeviceSimulatorTest : public ::testing::Test {
 protected:
  DeviceSimulatorTest() {
    std::string error;
    auto profile = Engine::DeviceProfile::Parse(kPhone, "phone.json", "/", &error);
    EXPECT_TRUE(profile) << error;
    sim = std::make_unique<DeviceSimulator>(std::move(*profile));
    Engine::Console::AddSink(log);
  }
  // The console's sinks outlive a single test, so one left in place would go on collecting output
  // from later tests.
  ~DeviceSimulatorTest() override { Engine::Console::RemoveSink(log); }

  Engine::AndroidBridge& Android() { return sim->Android(); }

  std::unique_ptr<DeviceSimulator> sim;
  std::shared_ptr<Engine::CaptureSink> log = std::make_shared<Engine::CaptureSink>();
};

}  // namespace

TEST_F(DeviceSimulatorTest, AnswersInSequenceAndRepeatsTheLast) {
  std::vector<Value> answers;
  // One call more than the three scripted answers, so the fourth shows the repeat of true.
  for (int i = 0; i < 4; ++i) answers.push_back(Android().CallActivity("CheckStoragePermission"));
  EXPECT_EQ(answers, (std::vector<Value>{false, false, true, true}));
  auto calls = sim->CallsOf("CheckStoragePermission");
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, Engine::AndroidCall::Kind::Call);
  // Recorded under the real class name, not the "activity" alias of the profile.
  EXPECT_EQ(calls[0].className, "com.example.Main");
}

// The activity class is known here and the method is not; an unknown class throws instead, as the
// next test shows.
TEST_F(DeviceSimulatorTest, UnknownMethodsAnswerNullAndAreRecorded) {
  EXPECT_TRUE(Android().CallActivity("SetVibrator", {std::int64_t{300}}).IsNull());
  auto calls = sim->CallsOf("SetVibrator");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, std::vector<Value>{std::int64_t{300}});
}

TEST_F(DeviceSimulatorTest, JavaErrorsReachTheCaller) {
  EXPECT_THROW(
      {
        try {
          Android().CallActivity("joinQQGroup", {"k"});
        } catch (const AndroidJavaException& e) {
          EXPECT_STREQ(e.what(), "java.lang.NoSuchMethodError: joinQQGroup");
          // Rethrown so that EXPECT_THROW sees it; the inner catch checks the text, and a call
          // that throws nothing still fails the test.
          throw;
        }
      },
      AndroidJavaException);
  // The call is recorded even though its answer was an exception.
  EXPECT_EQ(sim->CallsOf("joinQQGroup").at(0).args, std::vector<Value>{"k"});
  EXPECT_THROW(Android().CallStatic("com.example.Missing", "run"), AndroidJavaException);
}

TEST_F(DeviceSimulatorTest, ClassLookupsAnswerAndAreRecorded) {
  // Found without being listed under "classes" in kPhone, unlike DownloaderService on the next
  // line.
  EXPECT_TRUE(Android().HasClass("android.os.Build"));
  EXPECT_TRUE(Android().HasClass("com.example.obb.DownloaderService"));
  EXPECT_FALSE(Android().HasClass("com.example.Missing"));
  auto calls = sim->Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, Engine::AndroidCall::Kind::FindClass);
  EXPECT_EQ(calls[0].className, "android.os.Build");
}

TEST_F(DeviceSimulatorTest, PackageAndStorageComeFromTheProfile) {
  EXPECT_EQ(Android().CallActivity("getPackageName"), Value("com.example.idle"));
  auto manager = Engine::JavaValueAs<std::shared_ptr<Engine::AndroidJavaObject>>(
      Android().CallActivity("getPackageManager"), "getPackageManager");
  ASSERT_TRUE(manager);
  auto info = Engine::JavaValueAs<std::shared_ptr<Engine::AndroidJavaObject>>(
      manager->Call("getPackageInfo", {"com.example.idle", 0}), "getPackageInfo");
  EXPECT_EQ(Engine::JavaValueAs<int>(info->Get("versionCode"), "versionCode"), 12);
  // Asking for a package other than the profile's own is answered with a Java exception.
  EXPECT_THROW(manager->Call("getPackageInfo", {"com.other", 0}), AndroidJavaException);

  const char* environment = "android.os.Environment";
  EXPECT_EQ(Android().CallStatic(environment, "getExternalStorageState"), Value("mounted"));
  auto root = Android()
                  .CallStatic(environment, "getExternalStorageDirectory")
                  .AsObjectOf<Engine::AndroidJavaObject>();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Call("getPath"), Value("/storage/emulated/0"));
  EXPECT_EQ(Android().GetStatic("android.os.Build", "MODEL"), Value("Pixel 7"));
}

TEST_F(DeviceSimulatorTest, StaticFieldsKeepWhatIsWritten) {
  const char* service = "com.example.obb.DownloaderService";
  Android().SetStatic(service, "BASE64_PUBLIC_KEY", "MIIB");
  Android().SetStatic(service, "SALT", Engine::Bytes(20, 7));
  EXPECT_EQ(Android().GetStatic(service, "BASE64_PUBLIC_KEY"), Value("MIIB"));
  // An unwritten field of a known class reads as null and does not throw.
  EXPECT_TRUE(Android().GetStatic(service, "UNSET").IsNull());
  auto writes = sim->CallsOf("SALT");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].kind, Engine::AndroidCall::Kind::SetStatic);
  EXPECT_EQ(writes[0].args, std::vector<Value>{Engine::Bytes(20, 7)});
}

TEST_F(DeviceSimulatorTest, CallbacksArriveInOrderOverFrames) {
  auto callback = std::make_shared<RecordingProxy>("com.example.obb.Callback");
  // Makes the call happen on frame 1, so nothing is due on frame 3, between the second and third
  // steps.
  sim->BeginFrame();
  Android().CallActivity("StartFetchOBB", {callback});
  EXPECT_TRUE(callback->Taken().empty());  // never during the call itself

  sim->BeginFrame();
  auto first = callback->Taken();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].method, "OnDownloadStateChanged");
  EXPECT_EQ(first[0].args, std::vector<Value>{2});
  EXPECT_EQ(first[1].method, "OnDownloadProgress");
  EXPECT_EQ(first[1].args, (std::vector<Value>{50, 200, 1.5, 3.0}));
  EXPECT_EQ(first[1].thread, std::this_thread::get_id());
  EXPECT_FALSE(sim->FileExists(kObbFile));

  sim->BeginFrame();
  EXPECT_TRUE(callback->Taken().empty());
  sim->BeginFrame();
  auto last = callback->Taken();
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].args, std::vector<Value>{5});
  // The extra "/./" checks that the path is normalised before the lookup.
  EXPECT_TRUE(sim->FileExists("/storage/emulated/0/Android/obb/com.example.idle/./" +
                              std::string("main.12.com.example.idle.obb")));
}

TEST_F(DeviceSimulatorTest, EachCallRunsItsOwnSequence) {
  auto first = std::make_shared<RecordingProxy>("com.example.obb.Callback");
  auto second = std::make_shared<RecordingProxy>("com.example.obb.Callback");
  // Called before any frame, so the steps of first fall due on frames 1, 1 and 3; second, called
  // on frame 1, gets 2, 2 and 4. After the third BeginFrame, first has its last event and second
  // is still waiting.
  Android().CallActivity("StartFetchOBB", {first});
  sim->BeginFrame();
  Android().CallActivity("StartFetchOBB", {second});
  sim->BeginFrame();
  // Methods also clears what it returns, so the check after the next frame sees one new event and
  // not three.
  EXPECT_EQ(first->Methods().size(), 2u);
  EXPECT_EQ(second->Methods().size(), 2u);
  sim->BeginFrame();
  EXPECT_EQ(first->Methods(), std::vector<std::string>{"OnDownloadStateChanged"});
  EXPECT_TRUE(second->Methods().empty());
}

TEST_F(DeviceSimulatorTest, MessagesReachTheNamedReceiverNextFrame) {
  std::vector<std::string> received;
  Android().SetMessageReceiver("EntryStagehand",
                               [&](const std::string& method, const std::string& argument) {
                                 received.push_back(method + "(" + argument + ")");
                               });
  Android().CallActivity("RequestStoragePermission");
  EXPECT_TRUE(received.empty());
  sim->BeginFrame();
  EXPECT_EQ(received, std::vector<std::string>{"OnAndroidNativeRequestPermissionCallback(1)"});

  // A null receiver unregisters the name. The next message is then dropped with a log line, and
  // the count stays at 1.
  Android().SetMessageReceiver("EntryStagehand", nullptr);
  Android().CallActivity("RequestStoragePermission");
  sim->BeginFrame();
  EXPECT_EQ(received.size(), 1u);
  EXPECT_TRUE(log->Contains("to 'EntryStagehand' dropped: no receiver"));
}

TEST_F(DeviceSimulatorTest, EventsFromTheJavaThreadArriveInOrderOffTheMainThread) {
  auto listener = std::make_shared<RecordingProxy>("com.example.ads.Listener");
  // setListener has no script, yet passing the proxy makes it the latest for its interface. That
  // is how loadAd, which receives just "home", finds it.
  Android().CallStatic("com.example.ads.Sdk", "setListener", {listener});
  EXPECT_EQ(Android().CallStatic("com.example.ads.Sdk", "loadAd", {"home"}), Value(true));
  sim->BeginFrame();
  // BeginFrame hands these steps to another thread and may return before they run. The ten seconds
  // are an upper limit for a stuck delivery, not a delay.
  ASSERT_TRUE(sim->WaitUntilIdle(std::chrono::seconds(10)));
  auto events = listener->Taken();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].method, "onAdLoaded");
  EXPECT_EQ(events[0].args, std::vector<Value>{"home"});
  EXPECT_EQ(events[1].method, "onAdOpened");
  EXPECT_EQ(events[2].method, "onAdClosed");
  for (const auto& event : events) EXPECT_NE(event.thread, std::this_thread::get_id());
}

TEST_F(DeviceSimulatorTest, CallbackWithoutItsProxyIsSkippedWithAWarning) {
  // No listener was passed before this call, so the lookup by interface finds nothing; in the next
  // call argument 0 exists but is a string.
  Android().CallStatic("com.example.ads.Sdk", "loadAd");
  Android().CallActivity("StartFetchOBB", {"not a proxy"});
  sim->BeginFrame();
  // Skipped steps must not leave the simulator counting a delivery as unfinished.
  EXPECT_TRUE(sim->WaitUntilIdle(std::chrono::seconds(10)));
  EXPECT_TRUE(log->Contains("no proxy for callback onAdLoaded of com.example.ads.Sdk.loadAd"));
  EXPECT_TRUE(log->Contains("no proxy for callback OnDownloadStateChanged"));
}

TEST_F(DeviceSimulatorTest, AThrowingProxyIsLoggedAndLaterStepsStillArrive) {
  auto json = R"({"classes": ["c"], "methods": [{"class": "c", "method": "go", "callbacks": [
      {"proxy": {"argument": 0}, "method": "fail"},
      {"after": 0, "proxy": {"argument": 0}, "method": "next"}]}]})";
  DeviceSimulator local(*Engine::DeviceProfile::Parse(json, "inline", "/"));
  auto proxy = std::make_shared<RecordingProxy>("i");
  local.Android().CallStatic("c", "go", {proxy});
  local.BeginFrame();
  // Both steps fall in the same frame, so the exception from the first must not end the delivery
  // of the rest.
  EXPECT_EQ(proxy->Methods(), (std::vector<std::string>{"fail", "next"}));
  EXPECT_TRUE(log->Contains("device simulator: i.fail threw: listener broke"));
}

TEST_F(DeviceSimulatorTest, ReachabilityAndSleepTimeoutCanChange) {
  EXPECT_EQ(sim->InternetReachability(), Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  sim->SetInternetReachability(Engine::NetworkReachability::NotReachable);
  EXPECT_EQ(sim->InternetReachability(), Engine::NetworkReachability::NotReachable);
  EXPECT_EQ(sim->SleepTimeout(), -2);
  sim->SetSleepTimeout(-1);
  EXPECT_EQ(sim->SleepTimeout(), -1);
}

TEST_F(DeviceSimulatorTest, ObjectsKeptPastTheSimulatorThrow) {
  auto activity = Android().CurrentActivity();
  EXPECT_EQ(activity, Android().CurrentActivity());
  sim.reset();
  // The object outlives the simulator through this shared_ptr, so the call has to fail as a Java
  // exception and not reach destroyed state.
  EXPECT_THROW(activity->Call("getPackageName"), AndroidJavaException);
}

TEST(DesktopPlatform, HasNoAndroidSide) {
  DeviceSimulator desktop(Engine::DeviceProfile::ForHost({}));
  const Engine::DeviceFacts& facts = desktop.Facts();
  EXPECT_EQ(facts.platform, Engine::RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(facts.deviceType, Engine::DeviceType::Desktop);
  EXPECT_FALSE(facts.touchSupported);
  // The identifier has to be stable: a second host profile must yield the same 40 characters.
  EXPECT_EQ(facts.deviceUniqueIdentifier.size(), 40u);
  EXPECT_EQ(facts.deviceUniqueIdentifier,
            Engine::DeviceProfile::ForHost({}).facts.deviceUniqueIdentifier);

  EXPECT_FALSE(desktop.Android().Available());
  EXPECT_FALSE(desktop.Android().HasClass("android.os.Build"));
  // On the phone this same unscripted method answers null; without an Android side it throws.
  EXPECT_THROW(desktop.Android().CallActivity("SetVibrator", {1}), AndroidJavaException);
  EXPECT_THROW(desktop.Android().CallStatic("android.os.Environment", "getExternalStorageState"),
               AndroidJavaException);
}

TEST(Platform, InstallReplacesTheCurrentPlatform) {
  auto phone = std::make_shared<DeviceSimulator>(*Engine::DeviceProfile::Parse("{}", "{}", "/"));
  // Install returns the platform it replaces. Putting previous back matters because the current
  // platform is shared state, and later tests would otherwise see this phone.
  auto previous = Engine::Platform::Install(phone);
  EXPECT_EQ(&Engine::Platform::Current(), phone.get());
  EXPECT_EQ(Engine::Platform::Install(previous), phone);
  EXPECT_NE(&Engine::Platform::Current(), phone.get());
}

TEST(JavaValue, AnswersOfTheWrongKindThrowNamingTheCall) {
  EXPECT_TRUE(Engine::JavaValueAs<bool>(Value(true), "m"));
  EXPECT_EQ(Engine::JavaValueAs<std::int64_t>(Value(std::uint64_t{7}), "m"), 7);
  // Null converts to the zero value of the requested type: false, 0 or an empty string.
  EXPECT_FALSE(Engine::JavaValueAs<bool>(Value(), "m"));
  EXPECT_EQ(Engine::JavaValueAs<int>(Value(), "m"), 0);
  EXPECT_EQ(Engine::JavaValueAs<std::string>(Value(), "m"), "");
  EXPECT_DOUBLE_EQ(Engine::JavaValueAs<double>(Value(2), "m"), 2.0);
  try {
    // A value of another kind is refused: the int 1 does not count as true.
    Engine::JavaValueAs<bool>(Value(1), "CheckStoragePermission");
    FAIL() << "no exception";
  } catch (const AndroidJavaException& e) {
    EXPECT_STREQ(e.what(),
                 "java.lang.ClassCastException: CheckStoragePermission answered int, not boolean");
  }
  // 2 to the 40th is 1099511627776, beyond int, so the conversion throws and does not truncate.
  EXPECT_THROW(Engine::JavaValueAs<int>(Value(std::int64_t{1} << 40), "m"), AndroidJavaException);
  EXPECT_THROW(Engine::JavaValueAs<std::string>(Value(1.5), "m"), AndroidJavaException);
}
