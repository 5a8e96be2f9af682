/*
 * Abstract interface through which ByEventManager::LogEvent sends its reports. No method returns a
 * result, so a caller cannot learn from it whether a report arrived.
 */
#pragma once
// The ByteDance and GDT conversion reports as the app's Android activity offers them.

#include <cstdint>
#include <string>

namespace Framework::Sdk {

class IConversionReportClient {
 public:
  virtual ~IConversionReportClient() = default;

  virtual void LogByteDanceActionRigister(const std::string& registerType, bool result) = 0;
  virtual void LogGDTActionAdShow(const std::string& adType, const std::string& adPosition) = 0;
  // ByEventManager calls this along with LogGDTActionAdShow, passing "None" for the content id and
  // the payment channel.
  virtual void LogByteDanceLogActionPurchase(
      const std::string& contentType, const std::string& contentName, const std::string& contentId,
      std::int32_t contentNumber, const std::string& paymentChannel, const std::string& currency,
      bool isSuccess, std::int32_t currencyAmount) = 0;
  virtual void LogGDTActionAdShowEnd(const std::string& adType, const std::string& adPosition,
                                     const std::string& result) = 0;
};

}  // namespace Framework::Sdk
