/*
 * Fills one Adjust configuration and starts the service with it. The debug flag drives both the
 * sandbox and the verbose log, and the callbacks write messages and event outcomes to the console
 * through WriteOutcome.
 */
#include "framework/sdk/adjust_manager.h"

#include "engine/core/console.h"
#include "framework/sdk/sdk_services.h"

ENGINE_REGISTER(Framework::Sdk::AdjustManager, "Framework.Sdk.AdjustManager", Sdk, .AsStatic())

namespace Framework::Sdk {

namespace {

void WriteOutcome(const char* headline, const AdjustEventOutcome& outcome, bool failure) {
  Engine::Console::Log(headline);
  // Empty fields are left out, so an outcome with only a message prints the headline and one line.
  auto line = [](const char* label, const std::string& value) {
    if (!value.empty()) Engine::Console::Log(label + value);
  };
  line("Message: ", outcome.Message);
  line("Timestamp: ", outcome.Timestamp);
  line("Adid: ", outcome.Adid);
  line("EventToken: ", outcome.EventToken);
  line("CallbackId: ", outcome.CallbackId);
  line("JsonResponse: ", outcome.JsonResponse);
  // Only failures carry a retry answer; both of its texts are non-empty, so the line is printed
  // for each failure.
  if (failure) line("WillRetry: ", outcome.WillRetry ? "True" : "False");
}

}  // namespace

void AdjustManager::StartWithAppToken(const std::string& token, bool debug) {
  if (token.empty()) return;
  AdjustConfig config;
  config.appToken = token;
  config.sandbox = debug;
  config.verboseLog = debug;
  // This callback and the two below capture nothing, so they stay valid after this method has
  // returned, when the service calls them.
  config.logDelegate = [](const std::string& message) { Engine::Console::Log(message); };
  config.onEventSuccess = [](const AdjustEventOutcome& outcome) {
    WriteOutcome("Event tracked successfully!", outcome, false);
  };
  config.onEventFailure = [](const AdjustEventOutcome& outcome) {
    WriteOutcome("Event tracking failed!", outcome, true);
  };
  config.readAdvertisingId = true;
  const std::shared_ptr<IAdjustClient> client = SdkServices::Adjust();
  // Asked for before the start, and the configuration must be complete by then, as Start receives
  // it whole.
  client->RequestAdvertisingId();
  client->Start(config);
}

}  // namespace Framework::Sdk
