#pragma once
// The Adjust attribution service as its client library offers it. The callbacks of a started
// service arrive on any thread.

#include <functional>
#include <optional>
#include <string>

namespace Framework::Sdk {

// What the service reports about one tracked event; WillRetry only for failures.
struct AdjustEventOutcome {
  std::string Message;
  std::string Timestamp;
  std::string Adid;
  std::string EventToken;
  std::string CallbackId;
  std::string JsonResponse;
  bool WillRetry = false;
};

struct AdjustConfig {
  std::string appToken;
  bool sandbox = false;     // the sandbox environment, else production
  bool verboseLog = false;  // else warnings only
  bool readAdvertisingId = false;
  std::function<void(const std::string&)> logDelegate;
  std::function<void(const AdjustEventOutcome&)> onEventSuccess;
  std::function<void(const AdjustEventOutcome&)> onEventFailure;
};

struct AdjustEvent {
  std::string token;
  std::optional<double> revenue;  // with its currency
  std::string currency;
  std::string transactionId;  // empty for none
};

class IAdjustClient {
 public:
  virtual ~IAdjustClient() = default;

  virtual void Start(const AdjustConfig& config) = 0;
  virtual void RequestAdvertisingId() = 0;
  virtual void TrackEvent(const AdjustEvent& event) = 0;
};

}  // namespace Framework::Sdk
