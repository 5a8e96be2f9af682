/*
 * One object stands in for six reporting services and mostly just writes each call, with its
 * arguments, into the simulator's record under the service's name. Three calls also answer: the
 * dependency check and a tracked Adjust event through the simulator's queue on the next frame, and
 * the Facebook Init directly. The Adjust configuration is shared with the simulator's thread and
 * guarded by mMutex, while the Facebook flag and the Bugly handler are kept without a lock.
 */
#include "framework/sdk/simulated_reporting_clients.h"

#include <utility>

namespace Framework::Sdk {

namespace {

// Several services share this object, so these names are what tells their entries apart in the
// record. Changing one changes what a reader of the record has to look for.
constexpr const char* kFirebase = "Firebase";
constexpr const char* kFacebook = "Facebook";
constexpr const char* kAdjust = "Adjust";
constexpr const char* kThinking = "ThinkingData";
constexpr const char* kBugly = "Bugly";
constexpr const char* kConversions = "ConversionReports";

}  // namespace

SimulatedReportingClients::SimulatedReportingClients(std::weak_ptr<ServiceSimulator> simulator)
    : mSimulator(std::move(simulator)) {}

// Calls made after the simulator is gone are dropped silently, so an agent that still holds this
// client can go on calling it.
void SimulatedReportingClients::Record(const char* service, const char* name, nlohmann::json args) {
  if (auto simulator = mSimulator.lock()) simulator->RecordCall(service, name, std::move(args));
}

// The callback runs on the simulator's thread, one frame later, with the status text from the
// profile. If the simulator is already gone it is not called at all.
void SimulatedReportingClients::CheckAndFixDependencies(DependencyCallback done) {
  auto simulator = mSimulator.lock();
  if (!simulator) return;
  simulator->RecordCall(kFirebase, "checkAndFixDependencies");
  const std::string status = simulator->Profile().firebaseDependencies;
  simulator->Schedule(1, kFirebase, "dependencyStatus", {{"status", status}},
                      [done = std::move(done), status] {
                        if (done) done(status);
                      });
}

void SimulatedReportingClients::LogEvent(const std::string& name) {
  Record(kFirebase, "logEvent", {{"name", name}});
}

// A repeated key keeps its last value. The trip through text turns the ordered object into the
// plain JSON type that Record takes, and that type sorts its keys: b then a is recorded as a, b.
void SimulatedReportingClients::LogEvent(const std::string& name, const Parameters& parameters) {
  nlohmann::ordered_json list = nlohmann::ordered_json::object();
  for (const auto& [key, value] : parameters) list[key] = value;
  Record(kFirebase, "logEvent",
         {{"name", name}, {"parameters", nlohmann::json::parse(list.dump())}});
}

// Of the services joined in this class, this flag belongs to Facebook alone, as does the Init
// below.
bool SimulatedReportingClients::IsInitialized() {
  return mFacebookInitialized;
}

void SimulatedReportingClients::Init(std::function<void()> done) {
  Record(kFacebook, "init");
  // Set before the callback, so code run by it already sees IsInitialized return true. The
  // callback runs on the caller's thread before Init returns, and again on each repeated Init.
  mFacebookInitialized = true;
  if (done) done();
}

void SimulatedReportingClients::ActivateApp() {
  Record(kFacebook, "activateApp");
}

void SimulatedReportingClients::LogAppEvent(const std::string& name,
                                            std::optional<float> valueToSum,
                                            const nlohmann::json& parameters) {
  nlohmann::json args{{"name", name}, {"parameters", parameters}};
  // The key is left out when there is no value, which keeps a reported 0 distinct from none.
  if (valueToSum) args["valueToSum"] = *valueToSum;
  Record(kFacebook, "logAppEvent", std::move(args));
}

void SimulatedReportingClients::Start(const AdjustConfig& config) {
  Record(kAdjust, "start",
         {{"appToken", config.appToken},
          {"environment", config.sandbox ? "sandbox" : "production"},
          {"logLevel", config.verboseLog ? "verbose" : "warn"},
          {"readAdvertisingId", config.readAdvertisingId}});
  // The configuration is kept for its success callback, which the delivery in TrackEvent reads on
  // the simulator's thread. A second Start replaces it.
  std::lock_guard lock(mMutex);
  mAdjust = config;
}

void SimulatedReportingClients::RequestAdvertisingId() {
  Record(kAdjust, "requestAdvertisingId");
}

// Each event tracked is answered with success on the next frame; a failure is never played.
// Without an earlier Start the answer is still recorded, but there is no callback to run.
void SimulatedReportingClients::TrackEvent(const AdjustEvent& event) {
  auto simulator = mSimulator.lock();
  if (!simulator) return;
  nlohmann::json args{{"token", event.token}};
  // The currency is recorded only together with a revenue, so an event without one shows neither
  // key.
  if (event.revenue) {
    args["revenue"] = *event.revenue;
    args["currency"] = event.currency;
  }
  if (!event.transactionId.empty()) args["transactionId"] = event.transactionId;
  simulator->RecordCall(kAdjust, "trackEvent", args);
  AdjustEventOutcome outcome;
  outcome.Message = "Event tracked";
  outcome.EventToken = event.token;
  simulator->Schedule(1, kAdjust, "eventTracked", {{"token", event.token}}, [this, outcome] {
    std::function<void(const AdjustEventOutcome&)> success;
    {
      std::lock_guard lock(mMutex);
      // Looked up at delivery, not when the event was tracked, so a Start in between takes effect.
      // The copy lets the callback run after the lock is released; if it called Start while the
      // lock was held, it would deadlock.
      success = mAdjust.onEventSuccess;
    }
    if (success) success(outcome);
  });
}

// The ThinkingData calls carry the app id into the record, so entries for different projects can
// be told apart.
void SimulatedReportingClients::SetSuperProperties(const nlohmann::json& properties,
                                                   const std::string& appId) {
  Record(kThinking, "setSuperProperties", {{"properties", properties}, {"appId", appId}});
}

void SimulatedReportingClients::EnableAllAutoTrack(const std::string& appId) {
  Record(kThinking, "enableAutoTrack", {{"appId", appId}});
}

void SimulatedReportingClients::Track(const std::string& eventName,
                                      const nlohmann::json& properties, const std::string& appId) {
  Record(kThinking, "track", {{"name", eventName}, {"properties", properties}, {"appId", appId}});
}

// Only the call is noted. No timer starts, and a later Track of the same event gets no duration
// added.
void SimulatedReportingClients::TimeEvent(const std::string& eventName, const std::string& appId) {
  Record(kThinking, "timeEvent", {{"name", eventName}, {"appId", appId}});
}

void SimulatedReportingClients::UserSet(const nlohmann::json& properties,
                                        const std::string& appId) {
  Record(kThinking, "userSet", {{"properties", properties}, {"appId", appId}});
}

// No user state is kept: setting the same property twice gives two entries, and UserAdd likewise
// records the amounts without summing them.
void SimulatedReportingClients::UserSetOnce(const nlohmann::json& properties,
                                            const std::string& appId) {
  Record(kThinking, "userSetOnce", {{"properties", properties}, {"appId", appId}});
}

void SimulatedReportingClients::UserAdd(const nlohmann::json& properties,
                                        const std::string& appId) {
  Record(kThinking, "userAdd", {{"properties", properties}, {"appId", appId}});
}

void SimulatedReportingClients::EnableDebugMode(bool enable) {
  Record(kBugly, "enableDebugMode", {{"enable", enable}});
}

// The delay is recorded as a number; nothing here waits for it.
void SimulatedReportingClients::ConfigDefault(const std::string& channel,
                                              const std::string& version, const std::string& user,
                                              std::int64_t delayMilliseconds) {
  Record(
      kBugly, "configDefault",
      {{"channel", channel}, {"version", version}, {"user", user}, {"delay", delayMilliseconds}});
}

void SimulatedReportingClients::InitWithAppId(const std::string& appId) {
  Record(kBugly, "initWithAppId", {{"appId", appId}});
}

// No handler is installed in the process, so exceptions take their usual course.
void SimulatedReportingClients::EnableExceptionHandler() {
  Record(kBugly, "enableExceptionHandler");
}

void SimulatedReportingClients::RegisterLogCallback(ExtrasHandler handler) {
  Record(kBugly, "registerLogCallback");
  // Kept so that ReportExtras can run it later. A new handler replaces the one before.
  mExtras = std::move(handler);
}

// Recorded as "printLog" with a level, not under the method's own name.
void SimulatedReportingClients::PrintInfo(const std::string& message) {
  Record(kBugly, "printLog", {{"level", "info"}, {"message", message}});
}

void SimulatedReportingClients::SetUserId(const std::string& userId) {
  Record(kBugly, "setUserId", {{"userId", userId}});
}

// The conversion reports are recorded under the exact method names, this spelling included, so a
// search of the record must use the same spelling.
void SimulatedReportingClients::LogByteDanceActionRigister(const std::string& registerType,
                                                           bool result) {
  Record(kConversions, "LogByteDanceActionRigister",
         {{"registerType", registerType}, {"result", result}});
}

void SimulatedReportingClients::LogGDTActionAdShow(const std::string& adType,
                                                   const std::string& adPosition) {
  Record(kConversions, "LogGDTActionAdShow", {{"adType", adType}, {"adPosition", adPosition}});
}

// Failed purchases are recorded as well; isSuccess tells them apart.
void SimulatedReportingClients::LogByteDanceLogActionPurchase(
    const std::string& contentType, const std::string& contentName, const std::string& contentId,
    std::int32_t contentNumber, const std::string& paymentChannel, const std::string& currency,
    bool isSuccess, std::int32_t currencyAmount) {
  Record(kConversions, "LogByteDanceLogActionPurchase",
         {{"contentType", contentType},
          {"contentName", contentName},
          {"contentId", contentId},
          {"contentNumber", contentNumber},
          {"paymentChannel", paymentChannel},
          {"currency", currency},
          {"isSuccess", isSuccess},
          {"currencyAmount", currencyAmount}});
}

void SimulatedReportingClients::LogGDTActionAdShowEnd(const std::string& adType,
                                                      const std::string& adPosition,
                                                      const std::string& result) {
  Record(kConversions, "LogGDTActionAdShowEnd",
         {{"adType", adType}, {"adPosition", adPosition}, {"result", result}});
}

// Asks the registered handler afresh on each call, on the caller's thread, so the extras reflect
// the state at that moment. With no handler the result is an empty Extras.
IBuglyClient::Extras SimulatedReportingClients::ReportExtras() {
  return mExtras ? mExtras() : Extras{};
}

}  // namespace Framework::Sdk
