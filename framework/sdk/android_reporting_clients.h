/*
 * Joins five service interfaces in one object, so a single instance can be handed out as the
 * client of each service. The interfaces share no state here: each group of methods below works on
 * its own plugin member, with its own event object for messages. Registering a receiver for one
 * service therefore leaves the receivers of the others in place.
 */
#pragma once
// The reporting services (Firebase Analytics, Facebook app events, Adjust, ThinkingData, Bugly)
// through their classes of the app's Android plugin. What comes back arrives as messages:
//   "FirebaseEvents" onDependencyStatus "<status>"
//   "FacebookEvents" onInitComplete
//   "AdjustEvents"   onLog "<text>", onEventSuccess / onEventFailure {"Message": ..., ...}
//   "BuglyEvents"    onLogCallback: the plugin asks for the extras, answered with setExtras.

#include <optional>

#include "framework/sdk/android_sdk_plugin.h"
#include "framework/sdk/i_adjust_client.h"
#include "framework/sdk/i_bugly_client.h"
#include "framework/sdk/i_facebook_client.h"
#include "framework/sdk/i_firebase_client.h"
#include "framework/sdk/i_thinking_client.h"

namespace Framework::Sdk {

// The methods of all five bases meet in this one scope. If two interfaces declared a method with
// the same name and parameters, a single override would serve both, so check the other interfaces
// before adding one.
class AndroidReportingClients final : public IFirebaseClient,
                                      public IFacebookClient,
                                      public IAdjustClient,
                                      public IThinkingClient,
                                      public IBuglyClient {
 public:
  AndroidReportingClients();

  void CheckAndFixDependencies(DependencyCallback done) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const Parameters& parameters) override;

  // Despite the general names, IsInitialized and Init concern only the Facebook service; likewise
  // Start belongs to Adjust and SetUserId to Bugly.
  bool IsInitialized() override;
  void Init(std::function<void()> done) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                   const nlohmann::json& parameters) override;

  void Start(const AdjustConfig& config) override;
  void RequestAdvertisingId() override;
  void TrackEvent(const AdjustEvent& event) override;

  void SetSuperProperties(const nlohmann::json& properties, const std::string& appId) override;
  void EnableAllAutoTrack(const std::string& appId) override;
  void Track(const std::string& eventName, const nlohmann::json& properties,
             const std::string& appId) override;
  void TimeEvent(const std::string& eventName, const std::string& appId) override;
  void UserSet(const nlohmann::json& properties, const std::string& appId) override;
  void UserSetOnce(const nlohmann::json& properties, const std::string& appId) override;
  void UserAdd(const nlohmann::json& properties, const std::string& appId) override;

  void EnableDebugMode(bool enable) override;
  void ConfigDefault(const std::string& channel, const std::string& version,
                     const std::string& user, std::int64_t delayMilliseconds) override;
  void InitWithAppId(const std::string& appId) override;
  void EnableExceptionHandler() override;
  void RegisterLogCallback(ExtrasHandler handler) override;
  void PrintInfo(const std::string& message) override;
  void SetUserId(const std::string& userId) override;

 private:
  // Each member remembers separately whether it has warned, so a device without any of the plugin
  // classes gets one warning per service used.
  AndroidSdkPlugin mFirebase;
  AndroidSdkPlugin mFacebook;
  AndroidSdkPlugin mAdjust;
  AndroidSdkPlugin mThinking;
  AndroidSdkPlugin mBugly;
};

}  // namespace Framework::Sdk
