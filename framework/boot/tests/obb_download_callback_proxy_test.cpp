/*
 * Tests the step between Java and the download callback: the proxy checks a call's name and
 * arguments, then passes it on at once on the main thread or through the main-thread queue from
 * another one.
 */
#include "framework/boot/obb_download_callback_proxy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/loop/runtime.h"
#include "engine/platform/android_java_exception.h"
#include "recording_callback.h"

namespace {

using BootTest::RecordingCallback;
using Engine::Value;
using Framework::ObbDownloadCallbackProxy;

class ObbDownloadCallbackProxyTest : public ::testing::Test {
 protected:
  // Declared first, so it exists before the proxy and is destroyed after it.
  Engine::Runtime runtime{1};
  std::shared_ptr<RecordingCallback> callback = std::make_shared<RecordingCallback>();
  ObbDownloadCallbackProxy proxy{callback};
};

TEST_F(ObbDownloadCallbackProxyTest, CallsOnTheMainThreadGoStraightThrough) {
  proxy.Invoke("OnDownloadStateChanged", {2});
  // 1 << 40 is 1099511627776, too large for 32 bits, so a shortened byte count would show. A null
  // is accepted for the last number.
  proxy.Invoke("OnDownloadProgress", {std::int64_t{1} << 40, 0, 0.5, Value()});
  EXPECT_EQ(callback->reports, (std::vector<std::string>{"state 2", "progress 1099511627776/0"}));
}

TEST_F(ObbDownloadCallbackProxyTest, CallsFromAJavaThreadWaitForTheMainThread) {
  std::thread java([this] { proxy.Invoke("OnDownloadStateChanged", {19}); });
  // Once joined, the call has returned, yet nothing is reported until the queue is drained.
  java.join();
  EXPECT_TRUE(callback->reports.empty());
  runtime.GetMainThreadQueue().Drain();
  EXPECT_EQ(callback->reports, std::vector<std::string>{"state 19"});
}

TEST_F(ObbDownloadCallbackProxyTest, CallsOfAnotherShapeFailAsJniWould) {
  // Unknown name, missing arguments, text for a number, and a state beyond 32 bits.
  const std::vector<std::pair<std::string, std::vector<Value>>> cases = {
      {"OnDownloadFinished", {}},          {"OnDownloadStateChanged", {}},
      {"OnDownloadStateChanged", {"5"}},   {"OnDownloadStateChanged", {std::int64_t{1} << 40}},
      {"OnDownloadProgress", {1, 2, 3.0}}, {"OnDownloadProgress", {1, "2", 3.0, 4.0}},
  };
  for (const auto& [method, args] : cases) {
    EXPECT_THROW(proxy.Invoke(method, args), Engine::AndroidJavaException) << method;
  }
  EXPECT_TRUE(callback->reports.empty());
}

TEST_F(ObbDownloadCallbackProxyTest, ReportsForACallbackThatIsGoneAreDropped) {
  std::thread java([this] { proxy.Invoke("OnDownloadStateChanged", {5}); });
  java.join();
  // Released while the report is still queued: the proxy must not keep the callback alive.
  callback.reset();
  EXPECT_NO_THROW(runtime.GetMainThreadQueue().Drain());
  EXPECT_NO_THROW(proxy.Invoke("OnDownloadStateChanged", {5}));
}

}  // namespace
