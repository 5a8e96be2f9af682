/*
 * Hands out the clients through which the outside services are reached. One installed set answers
 * all the getters; it begins as the Android set on first access, and Install swaps in another.
 * Getters return shared pointers, so a client fetched before Install stays alive with its holder
 * but is still the old one.
 */
#include "framework/sdk/sdk_services.h"

#include <utility>

#include "framework/sdk/android_conversion_report_client.h"
#include "framework/sdk/android_iron_source_client.h"
#include "framework/sdk/android_local_notification_client.h"
#include "framework/sdk/android_reporting_clients.h"

namespace Framework::Sdk {

namespace {

SdkClients& Installed() {
  static SdkClients sClients = SdkServices::AndroidClients();
  return sClients;
}

template <class T>
void Fill(std::shared_ptr<T>& client, const std::shared_ptr<T>& fallback) {
  // A client that the caller supplied is kept; only a null one is filled in.
  if (!client) client = fallback;
}

}  // namespace

std::shared_ptr<IIronSourceClient> SdkServices::IronSource() {
  return Installed().ironSource;
}
std::shared_ptr<IFirebaseClient> SdkServices::Firebase() {
  return Installed().firebase;
}
std::shared_ptr<IFacebookClient> SdkServices::Facebook() {
  return Installed().facebook;
}
std::shared_ptr<IAdjustClient> SdkServices::Adjust() {
  return Installed().adjust;
}
std::shared_ptr<IThinkingClient> SdkServices::Thinking() {
  return Installed().thinking;
}
std::shared_ptr<IBuglyClient> SdkServices::Bugly() {
  return Installed().bugly;
}
std::shared_ptr<ILocalNotificationClient> SdkServices::LocalNotifications() {
  return Installed().localNotifications;
}
std::shared_ptr<IConversionReportClient> SdkServices::ConversionReports() {
  return Installed().conversionReports;
}

SdkClients SdkServices::Install(SdkClients clients) {
  // Gaps are filled from the Android set, not from the set in use. Installing only an ironSource
  // and later only a firebase therefore puts IronSource back on its Android client.
  const SdkClients android = AndroidClients();
  Fill(clients.ironSource, android.ironSource);
  Fill(clients.firebase, android.firebase);
  Fill(clients.facebook, android.facebook);
  Fill(clients.adjust, android.adjust);
  Fill(clients.thinking, android.thinking);
  Fill(clients.bugly, android.bugly);
  Fill(clients.localNotifications, android.localNotifications);
  Fill(clients.conversionReports, android.conversionReports);
  // Swapped in only once the gaps are filled. The returned set can be given to Install again to
  // restore the earlier clients.
  return std::exchange(Installed(), std::move(clients));
}

// One set for the process: the plugins' message receivers are set by these objects.
SdkClients SdkServices::AndroidClients() {
  static const SdkClients sAndroid = [] {
    // One object serves five clients: Firebase, Facebook, Adjust, Thinking and Bugly.
    auto reporting = std::make_shared<AndroidReportingClients>();
    // Initialised by position, so this order must follow the members of SdkClients.
    return SdkClients{std::make_shared<AndroidIronSourceClient>(),
                      reporting,
                      reporting,
                      reporting,
                      reporting,
                      reporting,
                      std::make_shared<AndroidLocalNotificationClient>(),
                      std::make_shared<AndroidConversionReportClient>()};
  }();
  // The copy shares its pointers with sAndroid, so each caller gets the same client objects.
  return sAndroid;
}

}  // namespace Framework::Sdk
