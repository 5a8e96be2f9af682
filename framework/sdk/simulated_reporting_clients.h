/*
 * Puts six service interfaces behind one object, so a caller can hold it through whichever
 * interface it needs. Record takes a service name, a call name and the arguments as JSON, and the
 * tests look calls up by that pair, such as Adjust with trackEvent. Callbacks handed over at setup
 * outlast the call that brings them: the Adjust ones stay in mAdjust for the simulator's thread,
 * and the extras handler stays in mExtras for ReportExtras.
 */
#pragma once
// The reporting services of a simulated device (Firebase Analytics, Facebook app events, Adjust,
// ThinkingData, Bugly, the conversion reports): they accept every call into the simulator's
// record. Firebase answers its
// dependency check with the profile's status and Adjust confirms each tracked event, both from
// the simulator's thread.

#include <memory>
#include <mutex>

#include "framework/sdk/i_adjust_client.h"
#include "framework/sdk/i_bugly_client.h"
#include "framework/sdk/i_conversion_report_client.h"
#include "framework/sdk/i_facebook_client.h"
#include "framework/sdk/i_firebase_client.h"
#include "framework/sdk/i_thinking_client.h"
#include "framework/sdk/service_simulator.h"

namespace Framework::Sdk {

class SimulatedReportingClients final : public IFirebaseClient,
                                        public IFacebookClient,
                                        public IAdjustClient,
                                        public IThinkingClient,
                                        public IBuglyClient,
                                        public IConversionReportClient {
 public:
  // Holds the simulator weakly, so these clients do not keep it alive; a use has to lock the
  // pointer first and cope with a simulator that is already gone.
  explicit SimulatedReportingClients(std::weak_ptr<ServiceSimulator> simulator);

  // The answer arrives later on the simulator's thread, so the caller must not count on it when
  // this returns; the analytics tests run one frame to receive it.
  void CheckAndFixDependencies(DependencyCallback done) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const Parameters& parameters) override;

  bool IsInitialized() override;
  void Init(std::function<void()> done) override;
  void ActivateApp() override;
  // An absent valueToSum differs from a sum of 0, which is why it is optional.
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                   const nlohmann::json& parameters) override;

  // The config carries the callbacks that answer tracked events, so it has to be stored before the
  // first TrackEvent for that event to be confirmed.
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

  void LogByteDanceActionRigister(const std::string& registerType, bool result) override;
  void LogGDTActionAdShow(const std::string& adType, const std::string& adPosition) override;
  void LogByteDanceLogActionPurchase(const std::string& contentType, const std::string& contentName,
                                     const std::string& contentId, std::int32_t contentNumber,
                                     const std::string& paymentChannel, const std::string& currency,
                                     bool isSuccess, std::int32_t currencyAmount) override;
  void LogGDTActionAdShowEnd(const std::string& adType, const std::string& adPosition,
                             const std::string& result) override;

  // What the crash-report service would send with a report now; empty without a handler.
  Extras ReportExtras();

 private:
  // The default is an empty JSON object, not null, so readers of a call without arguments can
  // still look up keys in it.
  void Record(const char* service, const char* name,
              nlohmann::json args = nlohmann::json::object());

  std::weak_ptr<ServiceSimulator> mSimulator;
  bool mFacebookInitialized = false;
  std::mutex mMutex;  // guards the Adjust callbacks, which the simulator's thread calls
  AdjustConfig mAdjust;
  // Empty until RegisterLogCallback stores a handler; ReportExtras has to test it before calling.
  ExtrasHandler mExtras;
};

}  // namespace Framework::Sdk
