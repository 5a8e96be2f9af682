/*
 * Forwards each conversion report to a method of the Android activity, through one helper that
 * first checks whether an Android side exists. The public methods only pack their arguments in
 * order. Nothing is returned or stored, so a caller cannot tell a skipped report from a sent one.
 */
#include "framework/sdk/android_conversion_report_client.h"

#include <string_view>
#include <vector>

#include "engine/core/console.h"
#include "engine/platform/platform.h"

namespace Framework::Sdk {

namespace {

// The availability check must come before the call; on other devices the warning names the report
// that was dropped.
void CallActivity(std::string_view method, const std::vector<Engine::Value>& args) {
  Engine::AndroidBridge& android = Engine::Platform::Current().Android();
  if (!android.Available()) {
    Engine::Console::LogWarning("ByEventManager: this device has no Android side; " +
                                std::string(method) + " is not reported");
    return;
  }
  android.CallActivity(method, args);
}

}  // namespace

void AndroidConversionReportClient::LogByteDanceActionRigister(const std::string& registerType,
                                                               bool result) {
  // The method is looked up by this exact text, so the spelling must stay the same as in the
  // activity.
  CallActivity("LogByteDanceActionRigister", {registerType, result});
}

void AndroidConversionReportClient::LogGDTActionAdShow(const std::string& adType,
                                                       const std::string& adPosition) {
  CallActivity("LogGDTActionAdShow", {adType, adPosition});
}

void AndroidConversionReportClient::LogByteDanceLogActionPurchase(
    const std::string& contentType, const std::string& contentName, const std::string& contentId,
    std::int32_t contentNumber, const std::string& paymentChannel, const std::string& currency,
    bool isSuccess, std::int32_t currencyAmount) {
  // Arguments are matched by position, not by name: three strings, a number, two strings, a flag
  // and a number. A change of order or type here needs the same change in the activity's method.
  CallActivity("LogByteDanceLogActionPurchase",
               {contentType, contentName, contentId, contentNumber, paymentChannel, currency,
                isSuccess, currencyAmount});
}

void AndroidConversionReportClient::LogGDTActionAdShowEnd(const std::string& adType,
                                                          const std::string& adPosition,
                                                          const std::string& result) {
  CallActivity("LogGDTActionAdShowEnd", {adType, adPosition, result});
}

}  // namespace Framework::Sdk
