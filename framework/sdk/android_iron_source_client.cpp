/*
 * Sends IronSource commands to the Android plugin and turns the plugin's messages back into
 * listener calls. Setting a listener also registers for messages; each message then goes through
 * OnMessage, which reads its JSON argument, and Dispatch, which picks the listener method by name.
 * Listeners are held weakly, so their owners must keep them alive to receive events. A mutex
 * guards the listener pointers between the setters and incoming messages.
 */
#include "framework/sdk/android_iron_source_client.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/console.h"

namespace Framework::Sdk {

namespace {

// Parsing runs with exceptions off, so bad text yields a discarded value that is not an object. An
// empty argument quietly becomes {}, since many events carry none; text such as "[1]" also becomes
// {}, but with a warning.
nlohmann::json ReadArgument(const std::string& method, const std::string& argument) {
  nlohmann::json json = nlohmann::json::parse(argument, nullptr, false);
  if (json.is_object()) return json;
  if (!argument.empty()) {
    Engine::Console::LogWarning("IronSource event " + method + ": argument is not a JSON object");
  }
  return nlohmann::json::object();
}

// Missing fields fall back to 0 and an empty text, so {"code": 509} gives code 509 with no
// description. A field of the wrong type makes value throw, which OnMessage catches.
IronSourceError ErrorOf(const nlohmann::json& json) {
  return {json.value("code", 0), json.value("description", std::string())};
}

}  // namespace

AndroidIronSourceClient::AndroidIronSourceClient() : mPlugin(kPluginClass, kEventObject) {}

void AndroidIronSourceClient::SetMetaData(const std::string& key, const std::string& value) {
  mPlugin.Call("setMetaData", {key, value});
}

void AndroidIronSourceClient::Init(const std::string& appKey) {
  mPlugin.Call("init", {appKey});
}

void AndroidIronSourceClient::LoadInterstitial() {
  mPlugin.Call("loadInterstitial");
}

bool AndroidIronSourceClient::IsRewardedVideoAvailable() {
  return Ask("isRewardedVideoAvailable");
}

bool AndroidIronSourceClient::IsInterstitialReady() {
  return Ask("isInterstitialReady");
}

void AndroidIronSourceClient::ShowRewardedVideo(const std::string& placementName) {
  // An empty name means no placement was chosen, so the plugin method is called without an
  // argument instead of with an empty one.
  if (placementName.empty()) {
    mPlugin.Call("showRewardedVideo");
  } else {
    mPlugin.Call("showRewardedVideo", {placementName});
  }
}

void AndroidIronSourceClient::ShowInterstitial() {
  mPlugin.Call("showInterstitial");
}

void AndroidIronSourceClient::OnApplicationPause(bool pause) {
  mPlugin.Call("onApplicationPause", {pause});
}

void AndroidIronSourceClient::SetRewardedVideoListener(
    std::weak_ptr<IronSourceRewardedVideoListener> listener) {
  {
    // The lock covers only the assignment; Listen runs after its release, so a message delivered
    // during registration can take the mutex in OnMessage.
    std::lock_guard lock(mMutex);
    mRewardedVideo = std::move(listener);
  }
  Listen();
}

void AndroidIronSourceClient::SetInterstitialListener(
    std::weak_ptr<IronSourceInterstitialListener> listener) {
  {
    std::lock_guard lock(mMutex);
    mInterstitial = std::move(listener);
  }
  Listen();
}

void AndroidIronSourceClient::Listen() {
  // The callback captures this without owning it, so it may run only while this client exists.
  mPlugin.Listen([this](const std::string& method, const std::string& argument) {
    OnMessage(method, argument);
  });
}

void AndroidIronSourceClient::OnMessage(const std::string& method, const std::string& argument) {
  std::shared_ptr<IronSourceRewardedVideoListener> video;
  std::shared_ptr<IronSourceInterstitialListener> interstitial;
  {
    std::lock_guard lock(mMutex);
    // The strong references keep both listeners alive until Dispatch is done, even if their owners
    // let go meanwhile. The mutex is released before dispatching, so a listener may set a new
    // listener from inside its event without a deadlock.
    video = mRewardedVideo.lock();
    interstitial = mInterstitial.lock();
  }
  try {
    Dispatch(method, ReadArgument(method, argument), video.get(), interstitial.get());
  } catch (const nlohmann::json::exception&) {
    Engine::Console::LogWarning("IronSource event " + method +
                                ": argument has fields of the wrong type");
  }
}

// Either pointer may be null, and its group of events is then skipped. A method name that matches
// nothing is ignored without a warning.
void AndroidIronSourceClient::Dispatch(const std::string& method, const nlohmann::json& json,
                                       IronSourceRewardedVideoListener* video,
                                       IronSourceInterstitialListener* interstitial) {
  if (video) {
    if (method == "onRewardedVideoAdOpened") return video->OnRewardedVideoAdOpened();
    if (method == "onRewardedVideoAdClosed") return video->OnRewardedVideoAdClosed();
    if (method == "onRewardedVideoAdRewarded") {
      // {"rewardName": "coins", "rewardAmount": 1} arrives as "coins" and 1; absent fields arrive
      // as an empty name and 0.
      return video->OnRewardedVideoAdRewarded(
          {json.value("rewardName", std::string()), json.value("rewardAmount", 0)});
    }
    if (method == "onRewardedVideoAdShowFailed") {
      return video->OnRewardedVideoAdShowFailed(ErrorOf(json));
    }
  }
  if (interstitial) {
    if (method == "onInterstitialAdReady") return interstitial->OnInterstitialAdReady();
    if (method == "onInterstitialAdLoadFailed") {
      return interstitial->OnInterstitialAdLoadFailed(ErrorOf(json));
    }
    if (method == "onInterstitialAdShowSucceeded") {
      return interstitial->OnInterstitialAdShowSucceeded();
    }
    if (method == "onInterstitialAdShowFailed") {
      return interstitial->OnInterstitialAdShowFailed(ErrorOf(json));
    }
    if (method == "onInterstitialAdClicked") return interstitial->OnInterstitialAdClicked();
    if (method == "onInterstitialAdOpened") return interstitial->OnInterstitialAdOpened();
    if (method == "onInterstitialAdClosed") return interstitial->OnInterstitialAdClosed();
  }
}

bool AndroidIronSourceClient::Ask(const char* method) {
  const Engine::Value answer = mPlugin.Call(method);
  // The kind is checked before the value is read, so an answer that is not a boolean counts as
  // false, meaning no ad is ready.
  return answer.GetKind() == Engine::Value::Kind::Bool && answer.AsBool();
}

}  // namespace Framework::Sdk
