#pragma once
// The conversion reports through methods of the same names on the app's current activity. A
// device without an Android side has none: the report is skipped with a warning.

#include "framework/sdk/i_conversion_report_client.h"

namespace Framework::Sdk {

class AndroidConversionReportClient final : public IConversionReportClient {
 public:
  void LogByteDanceActionRigister(const std::string& registerType, bool result) override;
  void LogGDTActionAdShow(const std::string& adType, const std::string& adPosition) override;
  void LogByteDanceLogActionPurchase(const std::string& contentType, const std::string& contentName,
                                     const std::string& contentId, std::int32_t contentNumber,
                                     const std::string& paymentChannel, const std::string& currency,
                                     bool isSuccess, std::int32_t currencyAmount) override;
  void LogGDTActionAdShowEnd(const std::string& adType, const std::string& adPosition,
                             const std::string& result) override;
};

}  // namespace Framework::Sdk
