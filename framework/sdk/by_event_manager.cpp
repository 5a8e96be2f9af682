/*
 * Maps an event name and its JSON parameters to methods of the conversion-report client, and
 * writes each report to the console. An unknown name is logged and dropped before the client is
 * fetched. Missing parameters get default texts, so a known event is reported even with null
 * parameters.
 */
#include "framework/sdk/by_event_manager.h"

#include <vector>

#include "engine/core/console.h"
#include "framework/sdk/sdk_services.h"

ENGINE_REGISTER(Framework::Sdk::ByEventManager, "Framework.Sdk.ByEventManager", Sdk, .AsStatic())

namespace Framework::Sdk {

namespace {

// Meant for bool and std::string. A bool must be a JSON boolean, or the fallback is used; for
// text, another type is written out as JSON, so 5 gives "5" and a present null gives "null", not
// the fallback.
template <class T>
T Param(const nlohmann::json& params, const char* key, T fallback) {
  if (!params.is_object()) return fallback;
  auto found = params.find(key);
  if (found == params.end()) return fallback;
  if constexpr (std::is_same_v<T, bool>) {
    return found->is_boolean() ? found->get<bool>() : fallback;
  } else {
    return found->is_string() ? found->get<std::string>() : found->dump();
  }
}

void Write(std::string_view format, std::vector<Engine::Value> args) {
  Engine::Console::LogFormat(Engine::LogSeverity::Message, nullptr, format, args);
}

}  // namespace

void ByEventManager::LogEvent(const std::string& eventName, const nlohmann::json& extParams) {
  // Names are compared exactly, so callers must use these spellings, "Rigister" included.
  constexpr const char* kRegister = "LogByteDanceActionRigister";
  constexpr const char* kAdShow = "LogGDTActionAdShow";
  constexpr const char* kAdShowEnd = "LogGDTActionAdShowEnd";
  if (eventName != kRegister && eventName != kAdShow && eventName != kAdShowEnd) {
    Write("lwa-- By上报-- 没有对应的方法名:{0} 进行上报", {eventName});
    return;
  }
  const std::shared_ptr<IConversionReportClient> reports = SdkServices::ConversionReports();
  if (eventName == kRegister) {
    const std::string registerType = Param<std::string>(extParams, "registerType", "None");
    const bool result = Param<bool>(extParams, "result", false);
    reports->LogByteDanceActionRigister(registerType, result);
    Write("lwa-- By上报-- 方法名：LogByteDanceActionRigister,registerType:{0}, reult:{1}",
          {registerType, result});
    return;
  }
  const std::string adType = Param<std::string>(extParams, "adType", "None");
  const std::string adPosition = Param<std::string>(extParams, "adPosition", "None");
  if (eventName == kAdShow) {
    reports->LogGDTActionAdShow(adType, adPosition);
    Write("lwa-- By上报-- 方法名：LogGDTActionAdShow,adType:{0}, adPosition:{1}",
          {adType, adPosition});
    // A shown ad is also reported to ByteDance as a successful purchase: the ad type and position
    // stand as content type and name, with fixed values of one item, the currency "$" and the
    // amount 100.
    reports->LogByteDanceLogActionPurchase(adType, adPosition, "None", 1, "None", "$", true, 100);
    return;
  }
  const std::string result = Param<std::string>(extParams, "result", "fail");
  reports->LogGDTActionAdShowEnd(adType, adPosition, result);
  Write("lwa-- By上报-- 方法名：LogGDTActionAdShowEnd,adType:{0}, adPosition:{1} , result :{2}",
        {adType, adPosition, result});
}

}  // namespace Framework::Sdk
