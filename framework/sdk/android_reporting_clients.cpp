/*
 * Implements five reporting clients as thin calls into static methods of the app's Android plugin
 * classes, one AndroidSdkPlugin per service. Arguments travel as simple values, and structured
 * data is first written as JSON text. Where a service answers later, the method registers a
 * receiver for the plugin's messages before it makes the call that can cause them. Receivers pick
 * out the method names they know and ignore the others. Without the plugin class, calls do nothing
 * and the callbacks given here are not run.
 */
#include "framework/sdk/android_reporting_clients.h"

#include <utility>

#include "engine/core/console.h"

namespace Framework::Sdk {

namespace {

// Reads the JSON text of an Adjust event message. A field that is absent or of another type keeps
// its default, so the caller's callback still runs with whatever could be read.
AdjustEventOutcome OutcomeOf(const std::string& argument) {
  // With exceptions turned off, text that does not parse gives a discarded value, which the object
  // check below turns into an empty outcome.
  const nlohmann::json json = nlohmann::json::parse(argument, nullptr, false);
  AdjustEventOutcome outcome;
  if (!json.is_object()) return outcome;
  auto text = [&](const char* key) {
    auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  outcome.Message = text("Message");
  outcome.Timestamp = text("Timestamp");
  outcome.Adid = text("Adid");
  outcome.EventToken = text("EventToken");
  outcome.CallbackId = text("CallbackId");
  outcome.JsonResponse = text("JsonResponse");
  auto retry = json.find("WillRetry");
  // The type is checked before the value is read, since get<bool> throws on anything but a
  // boolean; a text "true" therefore counts as false.
  outcome.WillRetry = retry != json.end() && retry->is_boolean() && retry->get<bool>();
  return outcome;
}

// Gives compact JSON on one line; a null value becomes the text "null". Strings inside must be
// valid UTF-8, because dump throws otherwise.
std::string Text(const nlohmann::json& json) {
  return json.dump();
}

}  // namespace

// The second name of each pair is the object to which the plugin addresses its messages, so it
// must match the name used on the Java side.
AndroidReportingClients::AndroidReportingClients()
    : mFirebase("com.tessarine.framework.sdk.FirebasePlugin", "FirebaseEvents"),
      mFacebook("com.tessarine.framework.sdk.FacebookPlugin", "FacebookEvents"),
      mAdjust("com.tessarine.framework.sdk.AdjustPlugin", "AdjustEvents"),
      mThinking("com.tessarine.framework.sdk.ThinkingPlugin", "ThinkingEvents"),
      mBugly("com.tessarine.framework.sdk.BuglyPlugin", "BuglyEvents") {}

void AndroidReportingClients::CheckAndFixDependencies(DependencyCallback done) {
  // The receiver owns the callback, because the answer can come after this method has returned. A
  // later call registers a new receiver under the same event object.
  mFirebase.Listen([done = std::move(done)](const std::string& method, const std::string& status) {
    if (method == "onDependencyStatus" && done) done(status);
  });
  mFirebase.Call("checkAndFixDependencies");
}

void AndroidReportingClients::LogEvent(const std::string& name) {
  mFirebase.Call("logEvent", {name});
}

void AndroidReportingClients::LogEvent(const std::string& name, const Parameters& parameters) {
  nlohmann::json json = nlohmann::json::array();
  // Each parameter becomes a two-element array, not an object member: a parameter "level" with the
  // value 3 gives [["level",3]]. This keeps the order of the parameters, which a JSON object of
  // this library would sort by name.
  for (const auto& [key, value] : parameters) json.push_back({key, value});
  mFirebase.Call("logEventWithParameters", {name, Text(json)});
}

bool AndroidReportingClients::IsInitialized() {
  const Engine::Value answer = mFacebook.Call("isInitialized");
  // A missing plugin answers null, so the kind is checked before the value is read and the result
  // is then false.
  return answer.GetKind() == Engine::Value::Kind::Bool && answer.AsBool();
}

void AndroidReportingClients::Init(std::function<void()> done) {
  // Listening comes before the call to "init", so that a quick answer still finds its receiver.
  mFacebook.Listen([done = std::move(done)](const std::string& method, const std::string&) {
    if (method == "onInitComplete" && done) done();
  });
  mFacebook.Call("init");
}

void AndroidReportingClients::ActivateApp() {
  mFacebook.Call("activateApp");
}

void AndroidReportingClients::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                          const nlohmann::json& parameters) {
  // A missing sum is sent as a null value, which keeps it distinct from a sum of 0.
  mFacebook.Call("logAppEvent", {name, valueToSum ? Engine::Value(*valueToSum) : Engine::Value(),
                                 Text(parameters)});
}

void AndroidReportingClients::Start(const AdjustConfig& config) {
  // The whole configuration is copied into the receiver, so its callbacks stay usable after the
  // caller's object is gone. Each callback is optional and is tested before use.
  mAdjust.Listen([config](const std::string& method, const std::string& argument) {
    if (method == "onLog" && config.logDelegate) config.logDelegate(argument);
    if (method == "onEventSuccess" && config.onEventSuccess) {
      config.onEventSuccess(OutcomeOf(argument));
    }
    if (method == "onEventFailure" && config.onEventFailure) {
      config.onEventFailure(OutcomeOf(argument));
    }
  });
  // The two flags travel as words: with both sandbox and verboseLog false the plugin gets
  // "production" and "warn".
  mAdjust.Call("start", {config.appToken, config.sandbox ? "sandbox" : "production",
                         config.verboseLog ? "verbose" : "warn", config.readAdvertisingId});
}

void AndroidReportingClients::RequestAdvertisingId() {
  mAdjust.Call("requestAdvertisingId");
}

void AndroidReportingClients::TrackEvent(const AdjustEvent& event) {
  // The order of the values is the plugin method's parameter order. An event without revenue still
  // sends its currency and transaction id, with null in the revenue's place.
  mAdjust.Call("trackEvent",
               {event.token, event.revenue ? Engine::Value(*event.revenue) : Engine::Value(),
                event.currency, event.transactionId});
}

// This and the other ThinkingData methods pass the app id last, so one plugin class can serve
// several app ids.
void AndroidReportingClients::SetSuperProperties(const nlohmann::json& properties,
                                                 const std::string& appId) {
  mThinking.Call("setSuperProperties", {Text(properties), appId});
}

void AndroidReportingClients::EnableAllAutoTrack(const std::string& appId) {
  mThinking.Call("enableAutoTrack", {appId});
}

void AndroidReportingClients::Track(const std::string& eventName, const nlohmann::json& properties,
                                    const std::string& appId) {
  mThinking.Call("track", {eventName, Text(properties), appId});
}

void AndroidReportingClients::TimeEvent(const std::string& eventName, const std::string& appId) {
  mThinking.Call("timeEvent", {eventName, appId});
}

void AndroidReportingClients::UserSet(const nlohmann::json& properties, const std::string& appId) {
  mThinking.Call("userSet", {Text(properties), appId});
}

void AndroidReportingClients::UserSetOnce(const nlohmann::json& properties,
                                          const std::string& appId) {
  mThinking.Call("userSetOnce", {Text(properties), appId});
}

void AndroidReportingClients::UserAdd(const nlohmann::json& properties, const std::string& appId) {
  mThinking.Call("userAdd", {Text(properties), appId});
}

void AndroidReportingClients::EnableDebugMode(bool enable) {
  mBugly.Call("enableDebugMode", {enable});
}

void AndroidReportingClients::ConfigDefault(const std::string& channel, const std::string& version,
                                            const std::string& user,
                                            std::int64_t delayMilliseconds) {
  // The delay goes over as a 64-bit number of milliseconds, after the three texts.
  mBugly.Call("configDefault", {channel, version, user, delayMilliseconds});
}

void AndroidReportingClients::InitWithAppId(const std::string& appId) {
  mBugly.Call("initWithAppId", {appId});
}

void AndroidReportingClients::EnableExceptionHandler() {
  mBugly.Call("enableExceptionHandler");
}

// The plugin cannot take a return value from a message, so its request for the extras is answered
// by a second call, "setExtras", made from within the receiver.
void AndroidReportingClients::RegisterLogCallback(ExtrasHandler handler) {
  mBugly.Listen(
      [this, handler = std::move(handler)](const std::string& method, const std::string&) {
        if (method != "onLogCallback" || !handler) return;
        // The handler runs anew at each request; its map of texts becomes a JSON object.
        nlohmann::json extras = handler();
        mBugly.Call("setExtras", {Text(extras)});
      });
}

void AndroidReportingClients::PrintInfo(const std::string& message) {
  mBugly.Call("printLog", {"info", message});
}

void AndroidReportingClients::SetUserId(const std::string& userId) {
  mBugly.Call("setUserId", {userId});
}

}  // namespace Framework::Sdk
