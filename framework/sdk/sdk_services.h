#pragma once
// The client of each outside service that the agents talk to. Until another set is installed
// they are the Android-bridge clients; the service simulator installs its own on a simulated
// device, and tests install theirs. Main thread only; agents take their client when they start.

#include <memory>

#include "framework/sdk/i_adjust_client.h"
#include "framework/sdk/i_bugly_client.h"
#include "framework/sdk/i_conversion_report_client.h"
#include "framework/sdk/i_facebook_client.h"
#include "framework/sdk/i_firebase_client.h"
#include "framework/sdk/i_iron_source_client.h"
#include "framework/sdk/i_local_notification_client.h"
#include "framework/sdk/i_thinking_client.h"

namespace Framework::Sdk {

struct SdkClients {
  std::shared_ptr<IIronSourceClient> ironSource;
  std::shared_ptr<IFirebaseClient> firebase;
  std::shared_ptr<IFacebookClient> facebook;
  std::shared_ptr<IAdjustClient> adjust;
  std::shared_ptr<IThinkingClient> thinking;
  std::shared_ptr<IBuglyClient> bugly;
  std::shared_ptr<ILocalNotificationClient> localNotifications;
  std::shared_ptr<IConversionReportClient> conversionReports;
};

class SdkServices {
 public:
  SdkServices() = delete;

  static std::shared_ptr<IIronSourceClient> IronSource();
  static std::shared_ptr<IFirebaseClient> Firebase();
  static std::shared_ptr<IFacebookClient> Facebook();
  static std::shared_ptr<IAdjustClient> Adjust();
  static std::shared_ptr<IThinkingClient> Thinking();
  static std::shared_ptr<IBuglyClient> Bugly();
  static std::shared_ptr<ILocalNotificationClient> LocalNotifications();
  static std::shared_ptr<IConversionReportClient> ConversionReports();

  // Returns the set it replaces. A client left empty is an Android-bridge client.
  static SdkClients Install(SdkClients clients);
  static SdkClients AndroidClients();
};

}  // namespace Framework::Sdk
