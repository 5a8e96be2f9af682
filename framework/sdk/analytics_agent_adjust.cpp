/*
 * Sends analytics scenes to Adjust. InitImpl builds a table from scene name to event token out of
 * the settings, then starts the service with the AppKey. Each flushed event is looked up in that
 * table and tracked under its token; a scene without an entry is not sent. A positive amount with
 * a currency goes along as revenue, while other parameters are not passed to the service.
 */
#include "framework/sdk/analytics_agent_adjust.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include "engine/core/console.h"
#include "framework/core/log.h"
#include "framework/sdk/adjust_manager.h"
#include "framework/sdk/analytics_event_maps.h"
#include "framework/sdk/analytics_manager.h"
#include "framework/sdk/sdk_app_info.h"
#include "framework/sdk/sdk_services.h"

ENGINE_REGISTER(Framework::Sdk::AnalyticsAgentAdjust, "Framework.Sdk.AnalyticsAgentAdjust", Sdk,
                .Base<Framework::Sdk::AnalyticsAgent>())

namespace Framework::Sdk {

namespace {

constexpr std::size_t kTokenLength = 6;

// Plain ranges keep the test independent of the locale: "abc123" passes, while "ABC123" and
// "abc12" do not.
bool IsToken(const std::string& token) {
  return token.size() == kTokenLength && std::all_of(token.begin(), token.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
         });
}

// Gives a string without quotes and other values as JSON text, so 4.99 and "4.99" both become
// 4.99. A missing or null key gives an empty text.
std::string Text(const nlohmann::json& parameters, const char* key) {
  auto found = parameters.find(key);
  if (found == parameters.end() || found->is_null()) return {};
  return found->is_string() ? found->get<std::string>() : found->dump();
}

// The amount's text read as a number; 0 when it is none.
double Amount(const nlohmann::json& parameters) {
  const std::string text = Text(parameters, "RevenueAmount");
  double amount = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
  // The whole text must be consumed: "4.99" gives 4.99, but "4.99 USD" stops at the space and
  // gives 0. An empty text is a parse error and gives 0 too.
  return error == std::errc() && end == text.data() + text.size() ? amount : 0;
}

}  // namespace

std::uint32_t AnalyticsAgentAdjust::Type() const {
  return AnalyticsManager::A_TYPE_ADJUST;
}

bool AnalyticsAgentAdjust::InitImpl() {
  mClient = SdkServices::Adjust();
  BuildTokens();
  // The base Init has already refused an empty AppKey, which StartWithAppToken would silently
  // ignore.
  AdjustManager::StartWithAppToken(MSettings()->AppKey, SdkAppInfo::Current().IsDebug);
  return true;
}

// Only the scenes that have an Adjust event take a token; a token of the wrong form is left out.
void AnalyticsAgentAdjust::BuildTokens() {
  const std::map<std::string, std::string>& configured = MSettings()->EventTokens;
  std::set<std::string, std::less<>> known;
  for (AnalyticsScene scene : AnalyticsEventMaps::AdjustScenes()) {
    const std::string name(AnalyticsSceneName(scene));
    // Recorded before the token is looked at, so a scene with a malformed token gets only the
    // error above the skip and not the warning of the second loop.
    known.insert(name);
    auto found = configured.find(name);
    if (found == configured.end()) continue;
    if (!IsToken(found->second)) {
      Log::Error("AnalyticsAgentAdjust: the token of " + name +
                 " is not six lowercase letters and digits; the scene is not tracked");
      continue;
    }
    mTokens.emplace(name, found->second);
  }
  // Second pass over the settings, to report names that match no Adjust scene, such as a
  // misspelled one.
  for (const auto& [name, token] : configured) {
    if (!known.contains(name)) {
      Log::Warn("AnalyticsAgentAdjust: " + name + " has no Adjust event; its token is ignored");
    }
  }
}

void AnalyticsAgentAdjust::DestroyImpl() {
  // With the table empty, later events find no token and are not tracked.
  mTokens.clear();
}

void AnalyticsAgentAdjust::SetUserIdImpl(const std::string&) {}

void AnalyticsAgentAdjust::LogEventImpl(const std::string& sceneId) {
  auto found = mTokens.find(sceneId);
  if (found == mTokens.end()) return;
  // No revenue: the amount is absent rather than 0, and the currency and transaction id are empty.
  mClient->TrackEvent({found->second, std::nullopt, {}, {}});
  Engine::Console::Log("#### Track adjust scene : " + sceneId + ", eventId: " + found->second);
}

void AnalyticsAgentAdjust::LogEventImpl(const std::string& sceneId, nlohmann::json& parameters) {
  if (parameters.empty()) return LogEventImpl(sceneId);
  const double amount = Amount(parameters);
  const std::string currency = Text(parameters, "RevenueCurrency");
  const std::string transactionId = Text(parameters, "RevenueTransactionId");
  // Revenue needs both parts. An amount of 4.99 with USD is tracked as revenue; 4.99 without a
  // currency, or an amount of 0, falls back to the plain event. The transaction id may be empty.
  if (amount > 0 && !currency.empty()) {
    auto found = mTokens.find(sceneId);
    if (found != mTokens.end())
      mClient->TrackEvent({found->second, amount, currency, transactionId});
  } else {
    LogEventImpl(sceneId);
  }
  // Written even when the scene has no token, so this line does not prove that an event was sent.
  Log::Info("#### Adjust logEventImpl sceneId: {0}, Amount: {1}, Currency: {2}", sceneId, amount,
            currency);
}

}  // namespace Framework::Sdk
